#include "enemies/EnemyHealth.h"

#include "enemies/DamageEvent.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/ComponentFields.h"

namespace
{
const char* const ComponentName = "EnemyHealth";
}

EnemyHealth::EnemyHealth(std::int32_t health) : Component(ComponentName), health(health) {}

void EnemyHealth::Initialize()
{
  owner->AddListener(EnemyDamagedEvent, [this](Event* event) { TakeDamage(*static_cast<DamageEvent*>(event)); });
}

void EnemyHealth::TakeDamage(const DamageEvent& damage)
{
  // Several shots can land in the frame that kills: the object dies (and explodes) once, on the first.
  if (!owner->alive)
    return;
  health -= damage.damage;
  if (health > 0)
    return;
  Event dead(EnemyDeadEvent);
  owner->Dispatch(&dead);
  if (owner->manager)
    owner->manager->Destroy(owner);
}

Component* ReadEnemyHealth(Json::Value value)
{
  ComponentFields::CheckEntry(value, ComponentName);
  return new EnemyHealth(static_cast<std::int32_t>(ComponentFields::Number(value, ComponentName, "health", 0.0f)));
}

REGISTER_COMPONENT_READER("EnemyHealth", ReadEnemyHealth);
