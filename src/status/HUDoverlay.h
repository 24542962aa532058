#pragma once

#include "spaces/State.h"

// The state of the HUD space, which the boat's health component inserts above the level so the gauges
// stay put while the level's camera follows the boat. It makes the panel frames and the gauge bars; the
// status components add their pips and highlights.
class HUDoverlay : public State
{
public:
  void Load() override;
  bool LaidOutAlongTheBottom() const override { return true; }
  void Initialize() override;
};
