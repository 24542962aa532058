#pragma once

#include "TapQueue.h"

#include <SDL2/SDL.h>
#include <vector>

// The driver's energy hand: under way the ten units go to speed, turning and some shield; stopped at a
// line of walls, speed and shield lend theirs to the guns (four units make a machine-gun shot hit twice
// as hard). One unit moves per tap: the system's number key with O (out) or P (in).
class Engineer
{
public:
  // Slower than this, a boat that waits to shoot counts as stopped.
  static constexpr float StoppedSpeed = 3.0f;

  // The keys to hold this frame.
  std::vector<SDL_Scancode> Keys(bool shooting);

private:
  TapQueue taps;
};
