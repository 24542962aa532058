#pragma once

#include <SDL2/SDL.h>

// The one layout the game reads every pad in: buttons and axes numbered as SDL numbers an Xbox pad's on
// Linux (A 0, B 1, X 2, Y 3, left and right shoulder 4 and 5, Back 6, Start 7, Guide 8, the stick presses 9
// and 10; the sticks on axes 0, 1 and 3, 4, the left and right triggers on 2 and 5) and the d-pad as hat 0.
// Other makes number their buttons otherwise (a PlayStation pad's R2 is its button 7, where the Xbox pad
// has Start), so a pad that SDL knows by make is read through its controller mapping into this layout.
namespace PadLayout
{
constexpr int ButtonCount = 11;
constexpr int None = -1;

// The layout's number for a controller button; None for the d-pad (read as the hat) and for the buttons
// the layout lacks (paddles, touch pads).
int Button(SDL_GameControllerButton button);
// The layout's number for a controller axis, or None.
int Axis(SDL_GameControllerAxis axis);
// The hat direction of a d-pad button (SDL_HAT_UP and so on), or 0 for any other button.
Uint8 HatDirection(SDL_GameControllerButton button);
}
