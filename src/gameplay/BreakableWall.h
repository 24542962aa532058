#pragma once

#include "objects/Component.h"

#include <cstdint>
#include <json/json.h>

struct DamageEvent;
class EnemyHealth;

// A wooden wall that shows its damage: every hit makes a sound and swaps its picture for one that
// matches the health left in the object's EnemyHealth, which counts the hits and removes the wall.
class BreakableWall : public Component
{
public:
  BreakableWall();
  void Initialize() override;

private:
  void TakeHit(const DamageEvent& hit);
  // The health the hit leaves, whichever of the two components hears it first.
  std::int32_t HealthAfter(const EnemyHealth& health, const DamageEvent& hit) const;

  // Listeners run in the order they were added, which is the order of the components in the object.
  bool healthHearsFirst = false;
};

Component* ReadBreakableWall(Json::Value value);
