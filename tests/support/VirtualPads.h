#pragma once

#include <SDL2/SDL.h>
#include <string>

// Game pads that SDL makes up for a test, plugged in as a player plugs pads in (the game's next frame opens
// them) and pulled out again as the test ends. They are pads SDL knows by make, which the game reads through
// their controller mapping, so a test presses a button by what it is (A, Start, the d-pad's up) rather than
// by the number a make gives it.
class VirtualPads
{
public:
  enum class Make
  {
    // Numbered as SDL numbers a controller's buttons and axes.
    Generic,
    // Numbered as a PlayStation pad numbers itself on Linux: cross 0, circle 1, triangle 2, square 3, L1 4,
    // R1 5, L2 6, R2 7, share 8, options 9, PS 10, the stick presses 11 and 12; the sticks on axes 0, 1 and
    // 3, 4, L2 and R2 pulled also on axes 2 and 5 (at rest at their lowest), the d-pad a hat.
    PlayStationLike
  };
  // The raw numbers of a PlayStation-like pad that the tests press.
  static constexpr int PlayStationR2Button = 7;
  static constexpr int PlayStationR2Axis = 5;
  static constexpr int PlayStationOptionsButton = 9;

  explicit VirtualPads(int count, Make make = Make::Generic)
  {
    for (int i = 0; i < count; ++i)
      plugged += (make == Make::Generic ? AttachMapped() : AttachPlayStationLike()) >= 0 ? 1 : 0;
  }
  ~VirtualPads()
  {
    while (SDL_NumJoysticks() > 0)
      SDL_JoystickDetachVirtual(0);
  }
  VirtualPads(const VirtualPads&) = delete;
  VirtualPads& operator=(const VirtualPads&) = delete;

  int Plugged() const { return plugged; }

  // A made-up pad of no make SDL knows (six axes, twelve buttons, a hat), which the game reads as it numbers
  // itself; its device index, or -1.
  static int AttachUnmapped() { return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 12, 1); }
  // A made-up pad of a make SDL knows, numbered as SDL numbers a controller's buttons and axes; its device
  // index, or -1.
  static int AttachMapped()
  {
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
  }

  // Holds or lets go a button of an opened pad through its mapping; false when the game has not opened it
  // through one.
  static bool Press(SDL_Joystick* pad, SDL_GameControllerButton button, bool down)
  {
    SDL_GameController* controller = Controller(pad);
    if (!controller)
      return false;
    const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller, button);
    return bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON &&
           SDL_JoystickSetVirtualButton(pad, bind.value.button, down ? 1 : 0) == 0;
  }

  // Moves an axis of an opened pad through its mapping (for a trigger, SDL's lowest value is at rest).
  static bool Tilt(SDL_Joystick* pad, SDL_GameControllerAxis axis, Sint16 value)
  {
    SDL_GameController* controller = Controller(pad);
    if (!controller)
      return false;
    const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForAxis(controller, axis);
    return bind.bindType == SDL_CONTROLLER_BINDTYPE_AXIS &&
           SDL_JoystickSetVirtualAxis(pad, bind.value.axis, value) == 0;
  }

  // Holds the d-pad of an opened pad this way (SDL_HAT_UP and so on, or SDL_HAT_CENTERED to let it go).
  static bool PushDpad(SDL_Joystick* pad, Uint8 direction)
  {
    return Press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, direction & SDL_HAT_UP) &&
           Press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, direction & SDL_HAT_RIGHT) &&
           Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, direction & SDL_HAT_DOWN) &&
           Press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, direction & SDL_HAT_LEFT);
  }

private:
  // SDL knows such a pad by the mapping given here for its make, as its list of makes holds one for each
  // pad sold.
  static int AttachPlayStationLike()
  {
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    description.naxes = 6;
    description.nbuttons = 13;
    description.nhats = 1;
    description.vendor_id = 0x7e57;
    description.product_id = 0x0005;
    description.name = "Test pad laid out as a PlayStation pad";
    const int index = SDL_JoystickAttachVirtualEx(&description);
    if (index < 0)
      return index;
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    const std::string mapping = std::string(guid) + "," + description.name +
                                ",a:b0,b:b1,y:b2,x:b3,leftshoulder:b4,rightshoulder:b5,back:b8,start:b9,guide:b10,"
                                "leftstick:b11,rightstick:b12,leftx:a0,lefty:a1,lefttrigger:a2,rightx:a3,righty:a4,"
                                "righttrigger:a5,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,";
    if (SDL_GameControllerAddMapping(mapping.c_str()) < 0)
      return -1;
    // Its triggers rest at their lowest, as a real pad's do.
    if (SDL_Joystick* pad = SDL_JoystickOpen(index))
    {
      SDL_JoystickSetVirtualAxis(pad, 2, SDL_JOYSTICK_AXIS_MIN);
      SDL_JoystickSetVirtualAxis(pad, PlayStationR2Axis, SDL_JOYSTICK_AXIS_MIN);
      SDL_JoystickClose(pad);
    }
    return index;
  }

  static SDL_GameController* Controller(SDL_Joystick* pad)
  {
    return pad ? SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(pad)) : nullptr;
  }

  int plugged = 0;
};
