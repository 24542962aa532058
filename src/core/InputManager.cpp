#include "core/InputManager.h"

#include "audio/AudioSystem.h"
#include "core/Context.h"
#include "core/EngineGlobals.h"
#include "core/PadLayout.h"
#include "core/TunedFrameTime.h"
#include "graphics/WindowFit.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"

#include <algorithm>
#include <iostream>

namespace
{
constexpr int AxisThreshold = 10000;
// Window points a second at full deflection, 14 each tuned frame time where a view is 720 points high (14
// every frame would fling the pointer across the window in a quarter of a second at 400 frames a second).
constexpr float GunnerCursorSpeed = 14.0f / TunedFrameTime;
constexpr float TunedViewHeight = 720.0f;

// How much larger a view is drawn than where the pointer's speed was tuned, so that the pointer crosses the
// same stretch of sea in the same time in any window: a full-screen window 1080 points high takes 21 points
// a tuned frame, not 14. A narrow window shows more than a view's height, so its view is smaller than the
// window.
float CursorScale()
{
  const float viewHeight =
    static_cast<float>(EngineGlobals::windowHeight) / WindowFit::Span(EngineGlobals::aspectRatio).y;
  return viewHeight > 0.0f ? viewHeight / TunedViewHeight : 1.0f;
}

// The keypad's Enter is Return: a gunner whose hand is on the keypad for the mounts confirms there too.
SDL_Scancode Scancode(const SDL_KeyboardEvent& key)
{
  return key.keysym.scancode == SDL_SCANCODE_KP_ENTER ? SDL_SCANCODE_RETURN : key.keysym.scancode;
}

float AxisDirection(Sint16 value)
{
  if (value > AxisThreshold)
    return 1.0f;
  if (value < -AxisThreshold)
    return -1.0f;
  return 0.0f;
}
}

InputManager* InputManager::GetInstance()
{
  if (!EngineGlobals::inputManager)
    EngineGlobals::inputManager = new InputManager;
  return EngineGlobals::inputManager;
}

// Answers true on the first call that finds the input down and marks it as taken; later calls get
// false until a release event clears the latch.
bool InputManager::Latch(bool down, bool& latch)
{
  if (!down || latch)
    return false;
  latch = true;
  return true;
}

void InputManager::Update()
{
  ++framesRead;
  padLeft = false;
  // A push that outlived the frame it began in is no longer a flick: a driver still holding the stick to
  // drive as the pause menu opens has not asked it to step.
  stickLatch = LeftStick(DrivingPad())[1] != 0.0f;
  if (const int aiming = AimingPad(); aiming >= 0)
  {
    const Stick& stick = sticks[static_cast<std::size_t>(aiming)].second;
    const float step = GunnerCursorSpeed * CursorScale() * EngineGlobals::dt;
    // Kept on the window: held against an edge, the pointer would otherwise run on out of sight, and the
    // stick would have to bring it all the way back before the aim moved again.
    mousePosition[0] =
      std::clamp(mousePosition[0] + step * stick[0], 0.0f, static_cast<float>(EngineGlobals::windowWidth));
    mousePosition[1] =
      std::clamp(mousePosition[1] + step * stick[1], 0.0f, static_cast<float>(EngineGlobals::windowHeight));
  }
  downThisFrame.clear();
  std::vector<std::pair<int, SDL_Event>> releases;
  releases.swap(heldOver);
  for (const auto& held : releases)
    if (!HoldsOver(held.second))
      HandleEvent(held.second);
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (!HoldsOver(event))
      HandleEvent(event);
}

int InputManager::InputOf(const SDL_Event& event, bool& down) const
{
  switch (event.type)
  {
  case SDL_KEYDOWN:
  case SDL_KEYUP:
  {
    down = event.type == SDL_KEYDOWN;
    const SDL_Scancode key = Scancode(event.key);
    return ValidKey(key) ? KeyInput(key) : -1;
  }
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    down = event.type == SDL_MOUSEBUTTONDOWN;
    return event.button.button >= 1 && event.button.button <= 3 ? MouseInput(event.button.button - 1) : -1;
  case SDL_JOYBUTTONDOWN:
  case SDL_JOYBUTTONUP:
  {
    down = event.type == SDL_JOYBUTTONDOWN;
    const int pad = SeatOf(event.jbutton.which, false);
    return pad >= 0 && event.jbutton.button < ButtonSlots ? ButtonInput(pad, event.jbutton.button) : -1;
  }
  case SDL_JOYHATMOTION:
  {
    down = (event.jhat.value & (SDL_HAT_UP | SDL_HAT_RIGHT | SDL_HAT_DOWN | SDL_HAT_LEFT)) != 0;
    const int pad = SeatOf(event.jhat.which, false);
    return pad >= 0 ? HatInput(pad) : -1;
  }
  case SDL_CONTROLLERBUTTONDOWN:
  case SDL_CONTROLLERBUTTONUP:
  {
    down = event.type == SDL_CONTROLLERBUTTONDOWN;
    const int pad = SeatOf(event.cbutton.which, true);
    if (pad < 0)
      return -1;
    const auto which = static_cast<SDL_GameControllerButton>(event.cbutton.button);
    if (PadLayout::HatDirection(which))
      return HatInput(pad);
    const int button = PadLayout::Button(which);
    return button >= 0 && button < ButtonSlots ? ButtonInput(pad, button) : -1;
  }
  default: return -1;
  }
}

bool InputManager::HoldsOver(const SDL_Event& event)
{
  bool down = false;
  const int input = InputOf(event, down);
  if (input < 0)
    return false;
  const bool waiting = std::any_of(heldOver.begin(), heldOver.end(),
                                   [input](const std::pair<int, SDL_Event>& held) { return held.first == input; });
  if (waiting || (!down && std::find(downThisFrame.begin(), downThisFrame.end(), input) != downThisFrame.end()))
  {
    heldOver.emplace_back(input, event);
    return true;
  }
  if (down)
    downThisFrame.push_back(input);
  return false;
}

void InputManager::HandleEvent(const SDL_Event& event)
{
  switch (event.type)
  {
  case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
  case SDL_KEYDOWN:
    if (const SDL_Scancode key = Scancode(event.key); ValidKey(key))
      keys[key] = true;
    break;
  case SDL_KEYUP:
    if (const SDL_Scancode key = Scancode(event.key); ValidKey(key))
      keys[key] = keyLatch[key] = false;
    break;
  case SDL_MOUSEMOTION:
    mousePosition[0] = static_cast<float>(event.motion.x);
    mousePosition[1] = static_cast<float>(event.motion.y);
    ++mouseMotions;
    break;
  case SDL_MOUSEBUTTONDOWN:
    if (event.button.button >= 1 && event.button.button <= 3)
      mouseDown[event.button.button - 1] = true;
    break;
  case SDL_MOUSEBUTTONUP:
    if (event.button.button >= 1 && event.button.button <= 3)
      mouseDown[event.button.button - 1] = mouseLatch[event.button.button - 1] = false;
    break;
  case SDL_JOYAXISMOTION: HandleAxis(event.jaxis); break;
  case SDL_JOYHATMOTION: HandleHat(event.jhat); break;
  case SDL_JOYBUTTONDOWN: HandleButton(event.jbutton, true); break;
  case SDL_JOYBUTTONUP: HandleButton(event.jbutton, false); break;
  case SDL_CONTROLLERAXISMOTION: HandleControllerAxis(event.caxis); break;
  case SDL_CONTROLLERBUTTONDOWN: HandleControllerButton(event.cbutton, true); break;
  case SDL_CONTROLLERBUTTONUP: HandleControllerButton(event.cbutton, false); break;
  case SDL_JOYDEVICEADDED: SetUpJoysticks(); break;
  case SDL_JOYDEVICEREMOVED:
    if (PadIndex(event.jdevice.which) >= 0)
    {
      padLeft = true;
      // The pause the lost focus made hides the pad's going from the level: it is told again on the way back.
      padLeftWhileAway = padLeftWhileAway || !pausedByFocusLoss.empty();
    }
    RemoveJoystick(event.jdevice.which);
    break;
  case SDL_AUDIODEVICEREMOVED:
    if (EngineGlobals::audioSystem)
      EngineGlobals::audioSystem->HandleDeviceRemoved(event.adevice);
    break;
  default: break;
  }
}

void InputManager::HandleWindowEvent(const SDL_WindowEvent& window)
{
  switch (window.event)
  {
  // SDL says "resized" only when the player drags the window; a size set by the program or by the
  // switch to and from full screen, which the window system may apply frames later, says "size changed".
  case SDL_WINDOWEVENT_RESIZED:
  case SDL_WINDOWEVENT_SIZE_CHANGED: Context::UpdateViewport(); break;
  case SDL_WINDOWEVENT_CLOSE: EngineGlobals::quit = true; break;
  case SDL_WINDOWEVENT_FOCUS_LOST:
    // The pause follows the focus rather than flipping, so repeated focus events can not leave the
    // sound paused in a focused window.
    if (EngineGlobals::audioSystem)
      EngineGlobals::audioSystem->SetMasterPaused(true);
    PauseForFocusLoss();
    ++focusLostCount;
    break;
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    if (EngineGlobals::audioSystem && focusLostCount >= 1)
      EngineGlobals::audioSystem->SetMasterPaused(false);
    ResumeAfterFocusGain();
    padLeft = padLeft || padLeftWhileAway;
    padLeftWhileAway = false;
    break;
  default: break;
  }
}

void InputManager::PauseForFocusLoss()
{
  for (Space* space : SpaceManager::Spaces())
  {
    // Skipping paused spaces keeps those paused on purpose off the list, and stops a repeated
    // focus loss from listing a space twice.
    if (space->paused)
      continue;
    space->paused = true;
    pausedByFocusLoss.push_back(space->id);
  }
}

void InputManager::ResumeAfterFocusGain()
{
  for (const SpaceID id : pausedByFocusLoss)
  {
    // Ids are kept instead of pointers because a space may be gone by the time the focus returns;
    // Find then gives null and it is skipped.
    if (Space* space = SpaceManager::Find(id))
      space->paused = false;
  }
  pausedByFocusLoss.clear();
}

InputManager::Stick InputManager::LeftStick(int pad) const
{
  if (pad < 0 || pad >= static_cast<int>(sticks.size()))
    return {0.0f, 0.0f};
  return sticks[static_cast<std::size_t>(pad)].first;
}

int InputManager::SeatOf(SDL_JoystickID instance, bool throughMapping) const
{
  const int pad = PadIndex(instance);
  if (pad < 0 || throughMapping != (seats[pad].controller != nullptr))
    return -1;
  return pad;
}

void InputManager::HandleAxis(const SDL_JoyAxisEvent& axis)
{
  SetAxis(SeatOf(axis.which, false), axis.axis, axis.value);
}

void InputManager::HandleHat(const SDL_JoyHatEvent& hat)
{
  SetHat(SeatOf(hat.which, false), hat.value);
}

void InputManager::HandleButton(const SDL_JoyButtonEvent& button, bool down)
{
  SetButton(SeatOf(button.which, false), button.button, down);
}

void InputManager::HandleControllerAxis(const SDL_ControllerAxisEvent& axis)
{
  SetAxis(SeatOf(axis.which, true), PadLayout::Axis(static_cast<SDL_GameControllerAxis>(axis.axis)), axis.value);
}

void InputManager::HandleControllerButton(const SDL_ControllerButtonEvent& button, bool down)
{
  const int pad = SeatOf(button.which, true);
  if (pad < 0)
    return;
  const auto which = static_cast<SDL_GameControllerButton>(button.button);
  if (const Uint8 direction = PadLayout::HatDirection(which))
  {
    Uint8& dpad = seats[pad].dpad;
    dpad = static_cast<Uint8>(down ? dpad | direction : dpad & ~direction);
    SetHat(pad, dpad);
    return;
  }
  SetButton(pad, PadLayout::Button(which), down);
}

void InputManager::SetAxis(int pad, int axis, Sint16 value)
{
  if (pad < 0)
    return;
  const float direction = AxisDirection(value);
  switch (axis)
  {
  case PadLayout::LeftX: sticks[pad].first[0] = direction; break;
  case PadLayout::LeftY: sticks[pad].first[1] = direction; break;
  case PadLayout::RightX: sticks[pad].second[0] = direction; break;
  case PadLayout::RightY: sticks[pad].second[1] = direction; break;
  case PadLayout::RightTrigger: triggers[pad].first[1] = direction; break;
  case PadLayout::LeftTrigger: triggers[pad].second[1] = direction; break;
  default: break;
  }
}

void InputManager::SetHat(int pad, Uint8 value)
{
  if (pad < 0)
    return;
  if (value & (SDL_HAT_UP | SDL_HAT_RIGHT | SDL_HAT_DOWN | SDL_HAT_LEFT))
  {
    if (value < HatValues)
      hats[pad][value] = true;
    return;
  }
  hats[pad].assign(HatValues, false);
  seats[pad].hatLatch.fill(false);
}

void InputManager::SetButton(int pad, int button, bool down)
{
  if (pad < 0 || button < 0 || static_cast<std::size_t>(button) >= buttons[pad].size())
    return;
  buttons[pad][button] = down;
  if (!down && button < ButtonSlots)
    seats[pad].buttonLatch[button] = false;
}

bool InputManager::PadKnown(int pad) const
{
  return pad >= 0 && static_cast<std::size_t>(pad) < joysticks.size() && joysticks[pad];
}

int InputManager::AimingPad() const
{
  if (!joysticksReady)
    return -1;
  if (PadKnown(GunnerPad))
    return GunnerPad;
  return PadCount() == 1 && PadKnown(DriverPad) && seats[DriverPad].controller ? DriverPad : -1;
}

int InputManager::DrivingPad() const
{
  if (PadKnown(DriverPad))
    return DriverPad;
  for (int seat = GunnerPad + 1; seat < static_cast<int>(joysticks.size()); ++seat)
    if (PadKnown(seat))
      return seat;
  return PadCount() == 1 && PadKnown(GunnerPad) ? GunnerPad : -1;
}

int InputManager::PadCount() const
{
  return static_cast<int>(std::count_if(joysticks.begin(), joysticks.end(), [](SDL_Joystick* pad) { return pad; }));
}

bool InputManager::JoystickButtonPressed(int pad, int button)
{
  if (!joysticksReady || !PadKnown(pad) || button < 0 || button >= ButtonSlots)
    return false;
  if (static_cast<std::size_t>(button) >= buttons[pad].size())
    return false;
  return Latch(buttons[pad][button], seats[pad].buttonLatch[button]);
}

bool InputManager::EitherPadButtonPressed(int button)
{
  // Both are asked, so two pads pressing at once are one press, not one now and the other next frame.
  const bool first = JoystickButtonPressed(DriverPad, button);
  const bool second = JoystickButtonPressed(GunnerPad, button);
  return first || second;
}

bool InputManager::JoystickHatPressed(int pad, int hatValue)
{
  if (!joysticksReady || !PadKnown(pad) || hatValue < 0 || hatValue >= HatValues)
    return false;
  return Latch(hats[pad][hatValue], seats[pad].hatLatch[hatValue]);
}

bool InputManager::JoystickHatDown(int pad, int hatValue) const
{
  return joysticksReady && PadKnown(pad) && hatValue >= 0 && hatValue < HatValues && hats[pad][hatValue];
}

int InputManager::StickFlick()
{
  const float y = LeftStick(DrivingPad())[1];
  const bool moved = y != 0.0f;
  stickMoved = moved;
  if (moved && !stickLatch)
  {
    stickLatch = true;
    return y > 0.0f ? 2 : 1;
  }
  stickLatch = moved;
  return 0;
}

int InputManager::PadIndex(SDL_JoystickID instance) const
{
  // Empty seats store NoPad, so without this check an invalid id would match one of them.
  if (instance == NoPad)
    return -1;
  for (std::size_t i = 0; i < instanceIds.size(); ++i)
    if (instanceIds[i] == instance)
      return static_cast<int>(i);
  return -1;
}

void InputManager::SetUpJoysticks()
{
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  const int count = SDL_NumJoysticks();
  if (count < 1)
  {
    joysticksReady = false;
    return;
  }
  for (int i = 0; i < count; ++i)
  {
    if (PadIndex(SDL_JoystickGetDeviceInstanceID(i)) >= 0)
      continue;
    SDL_GameController* controller = SDL_IsGameController(i) ? SDL_GameControllerOpen(i) : nullptr;
    SDL_Joystick* joystick = controller ? SDL_GameControllerGetJoystick(controller) : SDL_JoystickOpen(i);
    if (!joystick)
    {
      std::cout << SDL_GetError();
      continue;
    }
    const std::size_t seat = FirstEmptySeat();
    joysticks[seat] = joystick;
    instanceIds[seat] = SDL_JoystickInstanceID(joystick);
    seats[seat] = PadSeat{controller};
    const int buttonCount = controller ? PadLayout::ButtonCount : SDL_JoystickNumButtons(joystick);
    buttons[seat].assign(static_cast<std::size_t>(std::max(0, buttonCount)), false);
  }
  SDL_JoystickEventState(SDL_ENABLE);
  SDL_GameControllerEventState(SDL_ENABLE);
  joysticksReady = PadCount() > 0;
  std::cout << "Initialized " << PadCount() << " " << "Joystick(s)" << std::endl;
}

std::size_t InputManager::FirstEmptySeat()
{
  const auto empty = std::find(joysticks.begin(), joysticks.end(), nullptr);
  if (empty != joysticks.end())
    return static_cast<std::size_t>(empty - joysticks.begin());
  joysticks.push_back(nullptr);
  instanceIds.push_back(NoPad);
  sticks.emplace_back();
  triggers.emplace_back();
  buttons.emplace_back();
  hats.emplace_back(HatValues, false);
  seats.emplace_back();
  return joysticks.size() - 1;
}

void InputManager::RemoveJoystick(SDL_JoystickID instance)
{
  const int pad = PadIndex(instance);
  if (pad < 0)
    return;
  if (seats[pad].controller)
    SDL_GameControllerClose(seats[pad].controller);
  else
    SDL_JoystickClose(joysticks[pad]);
  seats[pad] = {};
  joysticks[pad] = nullptr;
  instanceIds[pad] = NoPad;
  sticks[pad] = {};
  triggers[pad] = {};
  buttons[pad].clear();
  hats[pad].assign(HatValues, false);
  // Empty seats at the end hold no one's place.
  while (!joysticks.empty() && !joysticks.back())
  {
    joysticks.pop_back();
    instanceIds.pop_back();
    sticks.pop_back();
    triggers.pop_back();
    buttons.pop_back();
    hats.pop_back();
    seats.pop_back();
  }
  joysticksReady = PadCount() > 0;
}

void InputManager::CloseJoysticks()
{
  // Iterates over a copy because RemoveJoystick changes and shrinks instanceIds. The ids of empty
  // seats are ignored there.
  for (const SDL_JoystickID instance : std::vector<SDL_JoystickID>(instanceIds))
    RemoveJoystick(instance);
}
