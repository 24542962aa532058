#pragma once

#include "TapQueue.h"

#include <SDL2/SDL.h>
#include <vector>

// Fits rail guns to both rear mounts through the gunner's weapon inventory at the start of a level, so
// turrets and enemy boats get the heavy shot while the front machine guns saw through walls.
class Armourer
{
public:
  Armourer();
  // The keys to hold this frame.
  std::vector<SDL_Scancode> Keys() { return taps.Next(); }

private:
  TapQueue taps;
};
