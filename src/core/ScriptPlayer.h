#pragma once

#include "core/InputScript.h"

#include <vector>

class Game;

// Plays a recorded script into a started game: its inputs go into SDL's queue, and its frames run the
// real loop at a fixed step, so the same script gives the same game on every machine.
class ScriptPlayer
{
public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands);

  // Runs the commands from the next one on; false as soon as the game asks to stop.
  bool Play(Game& game);

private:
  std::vector<ScriptCommand> commands;
};
