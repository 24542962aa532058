#pragma once

#include "objects/Component.h"

#include <json/json.h>

class Object;
struct DamageEvent;

// A mobile enemy: idle until the player comes within `noticeRange` or hurts it, then pulled toward the
// player for good, its bow turning to face it. Engaged enemies are counted in EngagedEnemies while they exist.
class Enemy : public Component
{
public:
  Enemy();
  ~Enemy() override;
  Enemy(const Enemy&) = delete;
  Enemy& operator=(const Enemy&) = delete;
  void Update() override;
  void Initialize() override;

  Object* target = nullptr;
  bool engaged = false;
  float noticeRange = 15.0f;

private:
  void Engage();
  void Chase();
  void TurnToward(float heading);
  void TakeHit(const DamageEvent& damage);
};

Component* ReadEnemy(Json::Value value);
