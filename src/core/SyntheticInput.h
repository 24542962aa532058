#pragma once

#include <SDL2/SDL.h>

// Puts events in SDL's own queue as a keyboard and mouse would, so recorded scripts and tests reach the
// game through the same InputManager a player does.
namespace SyntheticInput
{
void Key(SDL_Scancode scancode, bool down);
// Button 1 is the left button, as SDL numbers them.
void MouseButton(Uint8 button, bool down);
// A move of the pointer to this window point.
void MouseMove(int x, int y);
}
