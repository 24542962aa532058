#pragma once

#include "spaces/SpaceID.h"

#include <SDL2/SDL.h>
#include <array>
#include <utility>
#include <vector>

// Keyboard, mouse and two game pads, read once per frame from SDL's event queue.
// "Down" queries give the current state; "pressed" queries answer true once per press,
// and that one true is shared by every caller.
class InputManager
{
public:
  static constexpr int KeyCount = 285;
  static constexpr int HatValues = 60;
  static constexpr int ButtonSlots = 64;
  using Stick = std::array<float, 2>;
  // The seats: the first pad plugged in drives (and works the menus), the second guns.
  static constexpr int DriverPad = 0;
  static constexpr int GunnerPad = 1;

  static InputManager* GetInstance();

  // The per-frame event pump.
  void Update();
  void HandleEvent(const SDL_Event& event);

  bool KeyDown(int scancode) const { return ValidKey(scancode) && keys[scancode]; }
  bool KeyPressed(int scancode) { return ValidKey(scancode) && Latch(keys[scancode], keyLatch[scancode]); }
  // Marks the key's press as taken, as KeyPressed does, for a reader that acted on the key being down.
  void TakeKeyPress(int scancode) { KeyPressed(scancode); }
  bool MouseButtonDown(int button) const { return ValidMouse(button) && mouseDown[button]; }
  bool MouseButtonPressed(int button) { return ValidMouse(button) && Latch(mouseDown[button], mouseLatch[button]); }
  bool JoystickButtonPressed(int pad, int button);
  // The button pressed on either pad (both pressing at once is one press).
  bool EitherPadButtonPressed(int button);
  bool JoystickHatPressed(int pad, int hatValue);
  // Whether a pad's hat is held at this value now.
  bool JoystickHatDown(int pad, int hatValue) const;
  // 1 once per push up (the stick's y is negative), 2 once per push down, 0 otherwise (the driving pad's
  // left stick).
  int StickFlick();
  // A pad's left stick, each axis -1, 0 or +1 (y is -1 pushed up); centred for a seat with no pad.
  Stick LeftStick(int pad) const;

  // Opens every attached pad that is not open yet, starting SDL's joystick subsystem if it is off. A pad
  // takes the first seat a pad that left has emptied, so a driver who pulls and replugs a pad is the
  // driver again, and the gunner's pad never moves into the driver's seat meanwhile.
  void SetUpJoysticks();
  // Closes and forgets every pad: their handles die with SDL at shutdown.
  void CloseJoysticks();
  // The pads plugged in now (empty seats not counted).
  int PadCount() const;
  // The seat whose right stick moves the gunner's pointer and whose right trigger and shoulders fire and
  // step the mount: the second seat's pad, or a pad alone in the first seat, so one player with one pad can
  // drive and shoot; -1 for none. A pad alone whose make SDL does not know is not taken: such a pad may rest
  // an axis off centre (a trigger read as a stick), which would drag the pointer away.
  int AimingPad() const;
  // The seat whose left stick and d-pad drive and spread the energy, and that works the menus: the first
  // seat's pad; when the driver's has gone, a spare pad in a seat past the gunner's, or else the gunner's
  // left alone (its player then drives and shoots, as with one pad, until the driver's pad comes back to its
  // seat); -1 for none.
  int DrivingPad() const;

  // One seat per pad, in the order opened: pad 0 drives, pad 1 guns. An empty seat holds a null handle,
  // instance id -1 and neutral sticks, buttons and hats. Buttons, axes and hats are numbered as PadLayout
  // numbers them, whatever the make of the pad.
  std::vector<SDL_Joystick*> joysticks;
  std::vector<SDL_JoystickID> instanceIds;
  std::vector<std::pair<Stick, Stick>> sticks;    // left (axes 0, 1), right (axes 3, 4)
  std::vector<std::pair<Stick, Stick>> triggers;  // first.y axis 5, second.y axis 2
  std::vector<std::vector<bool>> buttons;
  std::vector<std::vector<bool>> hats;
  bool joysticksReady = false;
  bool keys[KeyCount] = {};
  bool keyLatch[KeyCount] = {};
  bool stickMoved = false;
  bool stickLatch = false;
  bool mouseDown[3] = {};
  bool mouseLatch[3] = {};
  float mousePosition[2] = {0.0f, 0.0f};
  // How many times the mouse itself has moved (the aiming pad moves the pointer too, but is not counted):
  // what a menu's hover follows.
  unsigned mouseMotions = 0;
  // How many frames' events have been read: a reader can tell the frames it missed.
  unsigned framesRead = 0;
  // Whether a pad in a seat was pulled out, or went flat, among this frame's events (or while the window was
  // away, told as it comes back): the level pauses for it, as its player can no longer steer or shoot.
  bool padLeft = false;
  int focusLostCount = 0;

  InputManager() = default;

private:
  static bool ValidKey(int scancode) { return scancode >= 0 && scancode < KeyCount; }
  static bool ValidMouse(int button) { return button >= 0 && button < 3; }
  static bool Latch(bool down, bool& latch);
  static constexpr SDL_JoystickID NoPad = -1;

  // What a seat keeps besides its pad's state: the pad as SDL knows it by make, read through its controller
  // mapping (none for a pad it does not know, read as it numbers itself), which way that mapping's d-pad
  // buttons hold the hat, and the latches of its "pressed" queries. Each pad latches its own presses, so
  // one player's press neither hides the other's nor, let go, makes the other's held button count again.
  struct PadSeat
  {
    SDL_GameController* controller = nullptr;
    Uint8 dpad = SDL_HAT_CENTERED;
    std::array<bool, ButtonSlots> buttonLatch{};
    std::array<bool, HatValues> hatLatch{};
  };

  // The index of the pad with this SDL instance id, or -1.
  int PadIndex(SDL_JoystickID instance) const;
  // The first empty seat, or a new one at the end.
  std::size_t FirstEmptySeat();
  bool PadKnown(int pad) const;

  void HandleWindowEvent(const SDL_WindowEvent& window);
  // The raw events of a pad, or of its mapping where SDL knows its make; each reaches the seat once.
  void HandleAxis(const SDL_JoyAxisEvent& axis);
  void HandleHat(const SDL_JoyHatEvent& hat);
  void HandleButton(const SDL_JoyButtonEvent& button, bool down);
  void HandleControllerAxis(const SDL_ControllerAxisEvent& axis);
  void HandleControllerButton(const SDL_ControllerButtonEvent& button, bool down);
  // The seat of this pad when it is read raw (or, asked with throughMapping, through a mapping), or -1.
  int SeatOf(SDL_JoystickID instance, bool throughMapping) const;
  void SetAxis(int pad, int axis, Sint16 value);
  void SetHat(int pad, Uint8 value);
  void SetButton(int pad, int button, bool down);
  void RemoveJoystick(SDL_JoystickID instance);
  // A key, mouse button, pad button or d-pad, numbered across kinds so a frame's presses fit in one list.
  static int KeyInput(int scancode) { return scancode; }
  static int MouseInput(int button) { return KeyCount + button; }
  static int ButtonInput(int pad, int button) { return KeyCount + 3 + pad * (ButtonSlots + 1) + button; }
  static int HatInput(int pad) { return ButtonInput(pad, ButtonSlots); }
  // The key, button or d-pad an event presses or lets go (down says which), or -1 for any other event.
  int InputOf(const SDL_Event& event, bool& down) const;
  // True (and the event kept for the next frame) for the release of an input that went down among this
  // frame's events, and for any event of an input that already has one kept.
  bool HoldsOver(const SDL_Event& event);
  void PauseForFocusLoss();
  void ResumeAfterFocusGain();

  // The spaces that focus loss paused; a space paused on purpose before (a menu under the settings
  // page, a level under the pause menu) is not among them and stays paused when the focus returns.
  std::vector<SpaceID> pausedByFocusLoss;
  bool padLeftWhileAway = false;
  std::vector<PadSeat> seats;
  // A press and its release among one frame's events would leave no trace for the readers that run after:
  // a tap shorter than a frame (a slow frame, a stall, a touchpad's click) did nothing. The release waits
  // for the next frame instead, and every later event of that input with it, in order: each frame plays at
  // most one press and release of an input, so two taps in a stall are two presses, and a pad's d-pad (one
  // input, as its directions share one state) is seen pushed each way it was, in turn, and then let go.
  std::vector<int> downThisFrame;
  std::vector<std::pair<int, SDL_Event>> heldOver;
};
