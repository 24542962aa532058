#pragma once

#include <SDL2/SDL.h>

// The one layout the game reads every pad in: buttons and axes numbered as SDL numbers an Xbox pad's on
// Linux (below), and the d-pad as hat 0.
// Other makes number their buttons otherwise (a PlayStation pad's R2 is its button 7, where the Xbox pad
// has Start), so a pad that SDL knows by make is read through its controller mapping into this layout.
namespace PadLayout
{
constexpr int A = 0;
constexpr int B = 1;
constexpr int X = 2;
constexpr int Y = 3;
constexpr int LeftShoulder = 4;
constexpr int RightShoulder = 5;
constexpr int Back = 6;
constexpr int Start = 7;
constexpr int Guide = 8;
constexpr int LeftStickPress = 9;
constexpr int RightStickPress = 10;
constexpr int ButtonCount = 11;

constexpr int LeftX = 0;
constexpr int LeftY = 1;
constexpr int LeftTrigger = 2;
constexpr int RightX = 3;
constexpr int RightY = 4;
constexpr int RightTrigger = 5;

constexpr int None = -1;

// The layout's number for a controller button; None for the d-pad (read as the hat) and for the buttons
// the layout lacks (paddles, touch pads).
int Button(SDL_GameControllerButton button);
// The layout's number for a controller axis, or None.
int Axis(SDL_GameControllerAxis axis);
// The hat direction of a d-pad button (SDL_HAT_UP and so on), or 0 for any other button.
Uint8 HatDirection(SDL_GameControllerButton button);
}
