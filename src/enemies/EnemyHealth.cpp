#include "enemies/EnemyHealth.h"

#include "enemies/DamageEvent.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/ComponentFields.h"

#include <algorithm>

namespace
{
const char* const ComponentName = "EnemyHealth";
// Hit points are counted in 32 bits: a description asking for more (or fewer) than that holds gets a
// billion, far past what any fight takes off, instead of a number cast out of range.
constexpr float MostHealth = 1e9f;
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
  const float health = ComponentFields::Number(value, ComponentName, "health", 0.0f);
  return new EnemyHealth(static_cast<std::int32_t>(std::clamp(health, -MostHealth, MostHealth)));
}

REGISTER_COMPONENT_READER("EnemyHealth", ReadEnemyHealth);
