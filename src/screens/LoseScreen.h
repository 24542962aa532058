#pragma once

#include "spaces/State.h"

// Shown alone once the boat has sunk. Return (held from before counts) or the first pad's first button
// starts the level that was being played again; Escape or its second button fades back to the main menu.
class LoseScreen : public State
{
public:
  void Load() override;
  bool Update() override;

  // Set once the fade to the main menu has begun: the screen takes no more input.
  bool leaving = false;
};
