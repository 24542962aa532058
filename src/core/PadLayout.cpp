#include "core/PadLayout.h"

namespace PadLayout
{
int Button(SDL_GameControllerButton button)
{
  switch (button)
  {
  case SDL_CONTROLLER_BUTTON_A: return 0;
  case SDL_CONTROLLER_BUTTON_B: return 1;
  case SDL_CONTROLLER_BUTTON_X: return 2;
  case SDL_CONTROLLER_BUTTON_Y: return 3;
  case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
  case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
  case SDL_CONTROLLER_BUTTON_BACK: return 6;
  case SDL_CONTROLLER_BUTTON_START: return 7;
  case SDL_CONTROLLER_BUTTON_GUIDE: return 8;
  case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 9;
  case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 10;
  default: return None;
  }
}

int Axis(SDL_GameControllerAxis axis)
{
  switch (axis)
  {
  case SDL_CONTROLLER_AXIS_LEFTX: return 0;
  case SDL_CONTROLLER_AXIS_LEFTY: return 1;
  case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return 2;
  case SDL_CONTROLLER_AXIS_RIGHTX: return 3;
  case SDL_CONTROLLER_AXIS_RIGHTY: return 4;
  case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return 5;
  default: return None;
  }
}

Uint8 HatDirection(SDL_GameControllerButton button)
{
  switch (button)
  {
  case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDL_HAT_UP;
  case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDL_HAT_RIGHT;
  case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDL_HAT_DOWN;
  case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDL_HAT_LEFT;
  default: return 0;
  }
}
}
