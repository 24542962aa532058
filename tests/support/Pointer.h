#pragma once

#include "core/EngineGlobals.h"

#include <SDL2/SDL.h>

// Moves the mouse to a window point. The display server's pointer is moved there too, so none of its own
// reports (the pointer entering a window made under it) can undo the move later, and the move is also
// queued as an event for the next frame.
inline void PointerTo(int x, int y)
{
  SDL_WarpMouseInWindow(EngineGlobals::window, x, y);
  for (int wait = 0; wait < 100; ++wait)
  {
    SDL_PumpEvents();
    int reportedX = 0;
    int reportedY = 0;
    SDL_GetMouseState(&reportedX, &reportedY);
    if (reportedX == x && reportedY == y)
      break;
    SDL_Delay(5);
  }
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}
