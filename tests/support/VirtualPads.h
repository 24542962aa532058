#pragma once

#include <SDL2/SDL.h>

// Game pads that SDL makes up for a test, plugged in as a player plugs pads in (the game's next frame opens
// them) and pulled out again as the test ends.
class VirtualPads
{
public:
  explicit VirtualPads(int count)
  {
    for (int i = 0; i < count; ++i)
      plugged += SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, Axes, Buttons, Hats) >= 0 ? 1 : 0;
  }
  ~VirtualPads()
  {
    while (SDL_NumJoysticks() > 0)
      SDL_JoystickDetachVirtual(0);
  }
  VirtualPads(const VirtualPads&) = delete;
  VirtualPads& operator=(const VirtualPads&) = delete;

  int Plugged() const { return plugged; }

private:
  static constexpr int Axes = 6;
  static constexpr int Buttons = 12;
  static constexpr int Hats = 1;
  int plugged = 0;
};
