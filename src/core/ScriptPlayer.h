#pragma once

#include "core/InputScript.h"

#include <vector>

class Game;

// Plays a recorded script into a started game: its inputs go into SDL's queue, and its frames run the
// real loop at a fixed step, so the same script gives the same game on every machine. A script may be
// played in parts; the window size its mouse points were taken in carries from one part to the next.
class ScriptPlayer
{
public:
  // False as soon as the game asks to stop.
  bool Play(Game& game, const std::vector<ScriptCommand>& commands);

private:
  // The window point the game's window shows where the recorded one was.
  SDL_Point Scaled(int x, int y) const;

  int recordedWidth = 0;
  int recordedHeight = 0;
};
