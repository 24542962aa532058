#pragma once

#include "objects/Component.h"

#include <json/json.h>

// A floating mine: every frame the player touches it costs it one hit point of its EnemyHealth, and it
// explodes when they run out (at once, with one point).
class Mine : public Component
{
public:
  Mine();
  void Update() override;
  void Initialize() override;
};

Component* ReadMine(Json::Value value);
