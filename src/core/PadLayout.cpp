/*
 * Translates SDL's controller button and axis codes into the pad layout's numbers through
 * stateless switches. A d-pad press gives None from Button and its direction from HatDirection.
 */
#include "core/PadLayout.h"

namespace PadLayout
{
int Button(SDL_GameControllerButton button)
{
  switch (button)
  {
  case SDL_CONTROLLER_BUTTON_A: return A;
  case SDL_CONTROLLER_BUTTON_B: return B;
  case SDL_CONTROLLER_BUTTON_X: return X;
  case SDL_CONTROLLER_BUTTON_Y: return Y;
  case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return LeftShoulder;
  case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return RightShoulder;
  case SDL_CONTROLLER_BUTTON_BACK: return Back;
  case SDL_CONTROLLER_BUTTON_START: return Start;
  case SDL_CONTROLLER_BUTTON_GUIDE: return Guide;
  case SDL_CONTROLLER_BUTTON_LEFTSTICK: return LeftStickPress;
  case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return RightStickPress;
  // None is -1, so test the result before using it as an index.
  default: return None;
  }
}

int Axis(SDL_GameControllerAxis axis)
{
  switch (axis)
  {
  case SDL_CONTROLLER_AXIS_LEFTX: return LeftX;
  case SDL_CONTROLLER_AXIS_LEFTY: return LeftY;
  // A plain cast would not do: SDL's enum puts this trigger at 4 and the right stick at 2 and 3.
  case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return LeftTrigger;
  case SDL_CONTROLLER_AXIS_RIGHTX: return RightX;
  case SDL_CONTROLLER_AXIS_RIGHTY: return RightY;
  case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return RightTrigger;
  default: return None;
  }
}

Uint8 HatDirection(SDL_GameControllerButton button)
{
  switch (button)
  {
  // Each direction is its own bit, so up (1) and right (2) combine to 3, SDL's right-up diagonal.
  case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDL_HAT_UP;
  case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDL_HAT_RIGHT;
  case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDL_HAT_DOWN;
  case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDL_HAT_LEFT;
  default: return 0;
  }
}
}
