/*
 * Alternates frames: returns the front group, then drops it and returns nothing.
 */
#include "TapQueue.h"

std::vector<SDL_Scancode> TapQueue::Next()
{
  if (groups.empty())
    return {};
  if (releasing)
  {
    groups.pop_front();
    releasing = false;
    return {};
  }
  releasing = true;
  return groups.front();
}
