#pragma once

#include "spaces/State.h"

// Shown alone once the boat has sunk. Return (held from before counts) or the first pad's first button
// starts the level that was being played again.
class LoseScreen : public State
{
public:
  void Load() override;
  bool Update() override;
};
