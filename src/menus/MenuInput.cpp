/*
 * Merges the keyboard with the driving pad's hat, stick and buttons into one answer per question.
 * Step, ConfirmPressed and BackPressed ask for presses, while the Held functions ask for the
 * current state and can stay true over many frames.
 */
#include "menus/MenuInput.h"

#include "core/InputManager.h"
#include "core/PadLayout.h"

#include <SDL2/SDL.h>

namespace
{
// StickFlick's answers: the stick's y is negative when pushed up.
constexpr int StickPushedUp = 1;
constexpr int StickPushedDown = 2;
}

namespace MenuInput
{
int Step(InputManager& input)
{
  const int flick = input.StickFlick();
  // Up is tested first, so up and down arriving together step up.
  if (input.KeyPressed(SDL_SCANCODE_UP) || flick == StickPushedUp || input.JoystickHatPressed(input.DrivingPad(), SDL_HAT_UP))
    return -1;
  if (input.KeyPressed(SDL_SCANCODE_DOWN) || flick == StickPushedDown ||
      input.JoystickHatPressed(input.DrivingPad(), SDL_HAT_DOWN))
    return 1;
  return 0;
}

bool ConfirmPressed(InputManager& input)
{
  return input.KeyPressed(SDL_SCANCODE_RETURN) || input.JoystickButtonPressed(input.DrivingPad(), PadLayout::A);
}

bool BackPressed(InputManager& input)
{
  return input.KeyPressed(SDL_SCANCODE_ESCAPE) || input.JoystickButtonPressed(input.DrivingPad(), PadLayout::B);
}

bool HeldLeft(const InputManager& input)
{
  return input.KeyDown(SDL_SCANCODE_LEFT) || input.JoystickHatDown(input.DrivingPad(), SDL_HAT_LEFT) ||
         input.LeftStick(input.DrivingPad())[0] < 0.0f;
}

bool HeldRight(const InputManager& input)
{
  return input.KeyDown(SDL_SCANCODE_RIGHT) || input.JoystickHatDown(input.DrivingPad(), SDL_HAT_RIGHT) ||
         input.LeftStick(input.DrivingPad())[0] > 0.0f;
}

bool HeldDown(InputManager& input)
{
  // Both results are dropped: these calls are made to take the press, so a later Step does not act
  // on it. The answer comes from the held state below.
  input.TakeKeyPress(SDL_SCANCODE_DOWN);
  input.JoystickHatPressed(input.DrivingPad(), SDL_HAT_DOWN);
  return input.KeyDown(SDL_SCANCODE_DOWN) || input.JoystickHatDown(input.DrivingPad(), SDL_HAT_DOWN) ||
         input.LeftStick(input.DrivingPad())[1] > 0.0f;
}
}
