#pragma once

#include "objects/Component.h"

#include <cstdint>
#include <json/json.h>

struct DamageEvent;

// Hit points of an enemy, mine, turret or anything else that takes "EnemyDamaged". When they run out the
// object is told "EnemyDead" (its other components explode) and removed from its space.
class EnemyHealth : public Component
{
public:
  explicit EnemyHealth(std::int32_t health);
  void Initialize() override;

  std::int32_t health;

private:
  void TakeDamage(const DamageEvent& damage);
};

Component* ReadEnemyHealth(Json::Value value);
