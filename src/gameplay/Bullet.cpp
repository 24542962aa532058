#include "gameplay/Bullet.h"

#include "gameplay/ContactDamage.h"
#include "gameplay/Projectile.h"
#include "objects/Archetypes.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "physics/Collider.h"

#include <cmath>

namespace
{
// How far behind the contact surface the impact mark sits, so it shows on the near side of the target.
constexpr float ImpactSetBack = 0.25f;
}

Bullet::Bullet() : Component("Bullet") {}

void Bullet::Update()
{
  const Collider* collider = owner->GetComponent<Collider>();
  const Projectile* projectile = owner->GetComponent<Projectile>();
  // A bullet placed by a level rather than fired carries no damage and hits nothing.
  if (!collider || !projectile)
    return;
  const glm::vec3 position = owner->transform.position;
  for (const Contact& contact : collider->contacts)
  {
    SendContactDamage(*owner, contact, projectile->damage);
    const float setBack = contact.depth + ImpactSetBack;
    Object* impact = MakeObject(*owner->manager, position.x - contact.normal.x * setBack,
                                position.y - contact.normal.y * setBack, position.z, "impact");
    if (impact)
      impact->transform.SetRotation(std::atan2(contact.normal.y, contact.normal.x));
  }
}

Component* ReadBullet(Json::Value)
{
  return new Bullet;
}

REGISTER_COMPONENT_READER("Bullet", ReadBullet);
