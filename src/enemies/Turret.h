#pragma once

#include "objects/Component.h"

#include <glm/glm.hpp>
#include <json/json.h>

class Object;
class Sprite;

// A fixed gun: while the player is within `activationRange` its head turns to the player, reddens as the
// next shot charges and fires a "turretBullet" every `fireInterval`. It stands on a "turretBase" of its own
// making that does not turn with it and goes when it dies.
class Turret : public Component
{
public:
  Turret(float activationRange, float bulletSpeed, float fireRate);
  void Update() override;
  void Initialize() override;

  float chargeTime = 0.0f;
  Object* target = nullptr;
  Sprite* sprite = nullptr;
  float fireInterval;
  float bulletSpeed;
  float activationRange;
  Object* base = nullptr;

private:
  void KeepBaseUnder();
  void Tint(const glm::vec4& color);
  void Fire(const glm::vec2& direction);
  void Die();
};

Component* ReadTurret(Json::Value value);
