#include "menus/MenuInput.h"

#include "core/InputManager.h"
#include "core/PadLayout.h"

#include <SDL2/SDL.h>

namespace
{
constexpr int FirstPad = InputManager::DriverPad;
// StickFlick's answers: the stick's y is negative when pushed up.
constexpr int StickPushedUp = 1;
constexpr int StickPushedDown = 2;
}

namespace MenuInput
{
int Step(InputManager& input)
{
  const int flick = input.StickFlick();
  if (input.KeyPressed(SDL_SCANCODE_UP) || flick == StickPushedUp || input.JoystickHatPressed(FirstPad, SDL_HAT_UP))
    return -1;
  if (input.KeyPressed(SDL_SCANCODE_DOWN) || flick == StickPushedDown ||
      input.JoystickHatPressed(FirstPad, SDL_HAT_DOWN))
    return 1;
  return 0;
}

bool ConfirmPressed(InputManager& input)
{
  return input.KeyPressed(SDL_SCANCODE_RETURN) || input.JoystickButtonPressed(FirstPad, PadLayout::A);
}

bool BackPressed(InputManager& input)
{
  return input.KeyPressed(SDL_SCANCODE_ESCAPE) || input.JoystickButtonPressed(FirstPad, PadLayout::B);
}

bool HeldLeft(const InputManager& input)
{
  return input.KeyDown(SDL_SCANCODE_LEFT) || input.JoystickHatDown(FirstPad, SDL_HAT_LEFT) ||
         input.LeftStick(FirstPad)[0] < 0.0f;
}

bool HeldRight(const InputManager& input)
{
  return input.KeyDown(SDL_SCANCODE_RIGHT) || input.JoystickHatDown(FirstPad, SDL_HAT_RIGHT) ||
         input.LeftStick(FirstPad)[0] > 0.0f;
}

bool HeldDown(InputManager& input)
{
  input.TakeKeyPress(SDL_SCANCODE_DOWN);
  input.JoystickHatPressed(FirstPad, SDL_HAT_DOWN);
  return input.KeyDown(SDL_SCANCODE_DOWN) || input.JoystickHatDown(FirstPad, SDL_HAT_DOWN) ||
         input.LeftStick(FirstPad)[1] > 0.0f;
}
}
