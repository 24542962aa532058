#pragma once

#include "objects/Component.h"

#include <json/json.h>

// On a shot that hits: each thing its collider touched in the last collision pass is sent the shot's
// damage and gets an "impact" mark. Removing the shot is left to the components beside it.
class Bullet : public Component
{
public:
  Bullet();
  void Update() override;
};

Component* ReadBullet(Json::Value value);
