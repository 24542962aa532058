#pragma once

#include "spaces/SpaceID.h"
#include "spaces/State.h"

class Transform;

// A small test level built in code rather than read from a file: water, a warehouse, a barrel to push,
// a finish line at x = 25 and the boat with its heads-up display. Crossing the line opens the first
// level; I and L jump to the credits and the lose screen, Escape pauses.
class LevelCheat : public State
{
public:
  static constexpr float FinishLineX = 25.0f;

  void Load() override;
  bool Update() override;

  // The boat's HUD space; its health component makes it when the boat is made.
  SpaceID hudSpace = NoSpace;
  Transform* playerTransform = nullptr;

private:
  // Drops every space and starts the state of that type on its own.
  static void LeaveFor(StateType type);
};
