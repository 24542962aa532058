#pragma once

#include "spaces/State.h"

// The space of the opening dialogue, above the HUD of the first level. Its one object, "dialogue", plays
// the script and removes the space when it is over.
class DialogueOverlay : public State
{
public:
  void Load() override;
  bool LaidOutAlongTheBottom() const override { return true; }
};
