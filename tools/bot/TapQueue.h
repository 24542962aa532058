#pragma once

#include <SDL2/SDL.h>
#include <deque>
#include <vector>

// Keys to tap one group after another: a group is held for one frame and let go the next, so the game's
// "pressed" latch sees every tap, even of the same key twice in a row.
class TapQueue
{
public:
  void Add(std::vector<SDL_Scancode> keys) { groups.push_back(std::move(keys)); }
  bool Empty() const { return groups.empty(); }
  // The keys to hold this frame; call once a frame.
  std::vector<SDL_Scancode> Next();

private:
  std::deque<std::vector<SDL_Scancode>> groups;
  bool releasing = false;
};
