#pragma once

#include "spaces/State.h"

class Transform;

// The game's title mark grows from 20 to 30 units high; after 3.5 s, or at a skip input, the space turns
// into the main menu.
class LogoScreen : public State
{
public:
  void Load() override;
  void Initialize() override;
  bool Update() override;

  Transform* logoTransform = nullptr;
  float timer = 0.0f;
};
