/*
 * Turns contacts with the player into damage events on the mine's own object. The health component
 * there counts them and, at zero, sends the death event that sets off the explosion.
 */
#include "enemies/Mine.h"

#include "enemies/DamageEvent.h"
#include "enemies/Explosion.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "physics/Collider.h"

namespace
{
constexpr std::int32_t TouchDamage = 1;

bool IsPlayer(const Object* object)
{
  const Collider* collider = object ? object->GetComponent<Collider>() : nullptr;
  return collider && collider->collisionGroup == "Player";
}
}

Mine::Mine() : Component("Mine") {}

void Mine::Initialize()
{
  owner->AddListener(EnemyDeadEvent, [this](Event*) { Explode(*owner); });
}

void Mine::Update()
{
  const Collider* collider = owner->GetComponent<Collider>();
  if (!collider)
    return;
  for (const Contact& contact : collider->contacts)
  {
    if (!IsPlayer(contact.other))
      continue;
    // One event per player contact, so two such contacts in the list cost two points.
    DamageEvent touched(TouchDamage, contact);
    owner->Dispatch(&touched);
  }
}

Component* ReadMine(Json::Value)
{
  return new Mine;
}

REGISTER_COMPONENT_READER("Mine", ReadMine);
