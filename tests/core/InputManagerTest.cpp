/*
 * Feeds SDL events to an InputManager and checks what its queries and public fields then say about
 * the keyboard, mouse, window focus and game pads. Keyboard, mouse and window events are built by
 * hand and go straight to HandleEvent. The pad tests either do the same with an open pad's
 * instance id, or change an SDL virtual joystick and let Update fetch the events from SDL. A
 * Pressed query uses up the press it reports, so the order of the calls in a test is part of what
 * it checks. The quit flag, window size and frame time are globals outside the manager, so the
 * tests set them before relying on them.
 */
#include "core/EngineGlobals.h"
#include "core/InputManager.h"
#include "spaces/Space.h"
#include "support/CaptureStdout.h"
#include "support/RecordingState.h"
#include "support/VirtualPads.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Takes the scancode as a plain int so that a test can pass numbers outside the manager's tables.
// The rest of the event stays zero, its repeat flag too.
SDL_Event KeyEvent(Uint32 type, int scancode)
{
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  return event;
}

// SDL reports window changes under one event type, with the kind in a second field, so both must
// be set.
SDL_Event WindowEvent(Uint8 kind)
{
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  return event;
}

// The button is in SDL's numbering, which starts at 1 for the left button.
SDL_Event MouseButton(Uint32 type, Uint8 button)
{
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  return event;
}
}

TEST(InputKeyboard, PressedAnswersOncePerPressAndIsSharedByCallers)
{
  InputManager input;
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  EXPECT_TRUE(input.KeyDown(SDL_SCANCODE_SPACE));
  EXPECT_TRUE(input.KeyPressed(SDL_SCANCODE_SPACE)) << "first caller";
  EXPECT_FALSE(input.KeyPressed(SDL_SCANCODE_SPACE)) << "second caller in the same press";
  // A second key-down with no key-up between stands for key repeat. The event's repeat flag is
  // zero, so only the manager's memory of the earlier press can tell the two apart.
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  EXPECT_FALSE(input.KeyPressed(SDL_SCANCODE_SPACE)) << "key repeat is the same press";
  // The release must clear both the held state and the used-up press, or the next key-down would
  // not count as new.
  input.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
  EXPECT_FALSE(input.KeyDown(SDL_SCANCODE_SPACE));
  EXPECT_FALSE(input.KeyPressed(SDL_SCANCODE_SPACE));
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  EXPECT_TRUE(input.KeyPressed(SDL_SCANCODE_SPACE));
}

// The last scancode the tables hold is 284. So 285 is the first one outside, and 511 is the
// highest that fits SDL's own range of 512.
TEST(InputKeyboard, ScancodesBeyondTheTablesAreIgnored)
{
  InputManager input;
  for (int scancode : {285, 290, 511})
  {
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, scancode));
    EXPECT_FALSE(input.KeyDown(scancode));
    EXPECT_FALSE(input.KeyPressed(scancode));
    input.HandleEvent(KeyEvent(SDL_KEYUP, scancode));
  }
  // SDL never sends a negative scancode, but the queries take any int.
  EXPECT_FALSE(input.KeyDown(-1));
  EXPECT_FALSE(input.KeyPressed(-1));
  // An ignored key must leave no mark elsewhere: not on another key, nor on the first mouse
  // button.
  for (bool down : input.keys)
    EXPECT_FALSE(down);
  EXPECT_FALSE(input.mouseDown[0]);
  // The last valid index must still work, which guards against a bounds check that is one too
  // strict.
  input.HandleEvent(KeyEvent(SDL_KEYDOWN, 284));
  EXPECT_TRUE(input.KeyDown(284));
}

// Events carry SDL's button numbers while the queries count from 0: SDL_BUTTON_RIGHT is 3 and is
// asked for as 2.
TEST(InputMouse, ButtonsLatchAndMotionMovesThePointer)
{
  InputManager input;
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
  // Button 7 is not queried itself. It is sent to show that the right button stays down and the
  // left one stays up after it.
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 7));
  EXPECT_TRUE(input.MouseButtonDown(2));
  EXPECT_FALSE(input.MouseButtonDown(0));
  EXPECT_TRUE(input.MouseButtonPressed(2));
  EXPECT_FALSE(input.MouseButtonPressed(2));
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
  EXPECT_FALSE(input.MouseButtonDown(2));
  input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(input.MouseButtonPressed(2));

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 321;
  motion.motion.y = 45;
  input.HandleEvent(motion);
  EXPECT_EQ(input.mousePosition[0], 321.0f);
  EXPECT_EQ(input.mousePosition[1], 45.0f);
}

TEST(InputWindow, CloseSetsQuit)
{
  InputManager input;
  // The flag is global, so it is cleared first; otherwise a value left by another test could make
  // this one pass. It is left true afterwards.
  EngineGlobals::quit = false;
  input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(EngineGlobals::quit);
}

// Googletest builds a new fixture for each test, so focusLostCount and the manager's memory of
// what it paused start fresh.
class InputFocusTest : public testing::Test
{
protected:
  RecordingStates states{{MenuMainState, MenuPauseState, HUDoverlayState}};
  InputManager input;
};

TEST_F(InputFocusTest, FocusLossPausesEverySpaceAndGainResumesThem)
{
  SpaceManager::PushBack(MenuMainState, 30.0f);
  SpaceManager::PushBack(HUDoverlayState, 30.0f);
  input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  for (Space* space : SpaceManager::Spaces())
    EXPECT_TRUE(space->paused);
  // The count goes up by one per loss event, not per space: two spaces were paused here and it is
  // 1.
  EXPECT_EQ(input.focusLostCount, 1);
  input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  for (Space* space : SpaceManager::Spaces())
    EXPECT_FALSE(space->paused);
}

// A menu paused and hidden under the settings page, or a level under the pause menu, must not come back
// to life when the window regains the focus: it would take the key presses of the page above it.
TEST_F(InputFocusTest, FocusGainResumesOnlyWhatFocusLossPaused)
{
  const SpaceID below = SpaceManager::PushBack(MenuMainState, 30.0f);
  // Paused before the focus goes, so this space is not one that the focus loss paused.
  SpaceManager::Find(below)->paused = true;
  const SpaceID above = SpaceManager::PushBack(MenuPauseState, 30.0f);
  input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  // The second loss finds both spaces paused already. If it recorded afresh what it had to pause,
  // the record would be empty and the gain would resume nothing.
  input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(SpaceManager::Find(above)->paused);
  input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(SpaceManager::Find(above)->paused) << "a second loss must not forget what the first paused";
  EXPECT_TRUE(SpaceManager::Find(below)->paused);
}

// Game pads are SDL virtual joysticks, so the tests exercise the real open, close and event paths.
class InputPadTest : public testing::Test
{
protected:
  // A fatal failure here makes googletest skip the test body, so no test runs without the
  // controller subsystem.
  void SetUp() override
  {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  // The order matters: the manager closes its handles while the devices and SDL's subsystem still
  // exist. Detaching index 0 again and again empties the list, because the remaining devices move
  // down after each removal.
  void TearDown() override
  {
    input.CloseJoysticks();
    while (SDL_NumJoysticks() > 0)
      SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // Plugs in all the pads first and then opens them with one SetUpJoysticks call, whose printed
  // count is captured to keep it out of the test output.
  void AttachPads(int count)
  {
    for (int i = 0; i < count; ++i)
      ASSERT_GE(VirtualPads::AttachUnmapped(), 0) << SDL_GetError();
    CaptureStdout quiet;
    input.SetUpJoysticks();
  }

  // SDL names a pad in its events by instance id, not by seat, so the seat is translated here. An
  // unknown seat makes at() throw instead of sending an event for some other pad.
  SDL_Event PadEvent(Uint32 type, int pad) const
  {
    SDL_Event event{};
    event.type = type;
    event.jaxis.which = input.instanceIds.at(pad);
    return event;
  }

  // Hands the event straight to HandleEvent, so SDL's own state of the virtual stick does not
  // change. Tests that go through Update set the virtual axis instead.
  void Axis(int pad, Uint8 axis, Sint16 value)
  {
    SDL_Event event = PadEvent(SDL_JOYAXISMOTION, pad);
    event.jaxis.axis = axis;
    event.jaxis.value = value;
    input.HandleEvent(event);
  }

  void Button(int pad, Uint8 button, bool down)
  {
    SDL_Event event = PadEvent(down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP, pad);
    // SDL_Event is a union, so the id is written again through the button's own member rather than
    // relying on it lying where the axis event has it.
    event.jbutton.which = input.instanceIds.at(pad);
    event.jbutton.button = button;
    input.HandleEvent(event);
  }

  // The value is the hat's whole new position, as SDL sends it, with SDL_HAT_CENTERED for letting
  // go.
  void Hat(int pad, Uint8 value)
  {
    SDL_Event event = PadEvent(SDL_JOYHATMOTION, pad);
    event.jhat.which = input.instanceIds.at(pad);
    event.jhat.value = value;
    input.HandleEvent(event);
  }

  InputManager input;
};

TEST_F(InputPadTest, SetupOpensEachPadOnceAndReportsTheCount)
{
  ASSERT_GE(VirtualPads::AttachUnmapped(), 0);
  {
    // The first capture ends with this block, before the second one begins.
    CaptureStdout capture;
    input.SetUpJoysticks();
    EXPECT_EQ(capture.Text(), "Initialized 1 Joystick(s)\n");
  }
  ASSERT_GE(VirtualPads::AttachUnmapped(), 0);
  CaptureStdout capture;
  // The first pad is already open at this second call. It must be kept and not added again, so
  // there are two entries and not three.
  input.SetUpJoysticks();
  EXPECT_EQ(capture.Text(), "Initialized 2 Joystick(s)\n");
  EXPECT_EQ(input.joysticks.size(), 2u);
  EXPECT_EQ(input.sticks.size(), 2u);
  EXPECT_EQ(input.buttons[0].size(), 12u);
  // Hat flags are indexed by the SDL hat value itself, as in hats[0][SDL_HAT_UP].
  EXPECT_EQ(input.hats[1].size(), 60u);
  EXPECT_TRUE(input.joysticksReady);
}

// Unplugging and replugging goes through SDL itself: its own device events reach the manager's pump.
TEST_F(InputPadTest, APadThatLeavesKeepsItsSeatSoTheOtherPadKeepsItsRole)
{
  AttachPads(2);
  const SDL_JoystickID driver = input.instanceIds[0];
  const SDL_JoystickID gunner = input.instanceIds[1];
  // Gives the second pad a state worth losing: 20000 is past the snap threshold of 10000, so its
  // stick reads 1 and must still do so after the other pad has gone.
  SDL_JoystickSetVirtualAxis(input.joysticks[1], 0, 20000);
  input.Update();
  ASSERT_EQ(input.sticks[1].first[0], 1.0f);
  // Detaching takes a device index, which shifts as pads come and go, so the index is looked up
  // from the lasting instance id. Update then lets the manager see SDL's removal event. The id is
  // passed by value, so it stays good when Update changes the list it was read from.
  const auto unplug = [this](SDL_JoystickID instance) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instance)
        SDL_JoystickDetachVirtual(i);
    CaptureStdout quiet;
    input.Update();
  };

  unplug(driver);
  ASSERT_EQ(input.joysticks.size(), 2u) << "the driver's seat stays";
  // A null handle marks the empty seat. This is why the list still has two entries while PadCount
  // answers 1.
  EXPECT_EQ(input.joysticks[0], nullptr);
  EXPECT_EQ(input.instanceIds[1], gunner);
  EXPECT_EQ(input.sticks[1].first[0], 1.0f) << "the gunner's pad keeps its seat and its state";
  EXPECT_EQ(input.PadCount(), 1);
  EXPECT_TRUE(input.joysticksReady);
  Button(1, 0, true);
  EXPECT_TRUE(input.JoystickButtonPressed(1, 0)) << "the gunner still answers as pad 1";
  EXPECT_FALSE(input.JoystickButtonPressed(0, 0));

  // The new pad takes the empty seat 0 rather than a third one, and its button list is sized again
  // for it.
  ASSERT_GE(VirtualPads::AttachUnmapped(), 0) << SDL_GetError();
  {
    CaptureStdout capture;
    input.Update();
    EXPECT_EQ(capture.Text(), "Initialized 2 Joystick(s)\n");
  }
  ASSERT_EQ(input.joysticks.size(), 2u);
  EXPECT_NE(input.joysticks[0], nullptr) << "the replugged pad drives again";
  EXPECT_NE(input.instanceIds[0], gunner);
  EXPECT_EQ(input.instanceIds[1], gunner);
  EXPECT_EQ(input.buttons[0].size(), 12u);

  // Only empty seats at the end are dropped, since removing them renumbers nobody. Once the last
  // pad goes too, the lists are empty and joysticksReady is false.
  unplug(gunner);
  EXPECT_EQ(input.joysticks.size(), 1u) << "an empty seat at the end is given up";
  unplug(input.instanceIds[0]);
  EXPECT_TRUE(input.joysticks.empty());
  EXPECT_TRUE(input.sticks.empty());
  EXPECT_FALSE(input.joysticksReady);

  // A removal for an id that no seat holds must change nothing, even with no seats at all.
  SDL_Event unknown{};
  unknown.type = SDL_JOYDEVICEREMOVED;
  unknown.jdevice.which = 987654;
  input.HandleEvent(unknown);
  EXPECT_TRUE(input.joysticks.empty());
}

// One raw axis reading and the snapped value it should give.
struct AxisCase
{
  Uint8 axis;
  Sint16 value;
  float expected;
};

// Every make is read in one layout: a PlayStation pad's own numbers (R2 is its button 7, options its 9)
// reach the game as an Xbox pad's (where Start is 7), and its raw events are not read a second time.
TEST_F(InputPadTest, APadKnownByMakeIsReadInTheGamesLayoutWhateverItsOwnNumbers)
{
  VirtualPads pads(1, VirtualPads::Make::PlayStationLike);
  ASSERT_EQ(pads.Plugged(), 1) << SDL_GetError();
  {
    CaptureStdout quiet;
    input.SetUpJoysticks();
  }
  ASSERT_EQ(input.PadCount(), 1);
  SDL_Joystick* pad = input.joysticks[0];
  // Makes a function that presses or releases one of the pad's own raw buttons.
  const auto button = [pad](int raw) {
    return [pad, raw](bool down) { SDL_JoystickSetVirtualButton(pad, raw, down); };
  };
  // Makes a check that compares the whole button list, not just one entry. Square, for example, is
  // raw button 3 and must light only entry 2; if the raw event were read as well, entry 3 would be
  // lit too and the lists would differ.
  const auto held = [this](int layout) {
    return [this, layout] {
      std::vector<bool> only(input.buttons[0].size(), false);
      only.at(static_cast<std::size_t>(layout)) = true;
      return input.buttons[0] == only;
    };
  };
  struct Case
  {
    const char* name;
    std::function<void(bool)> press;
    std::function<bool()> seen;
  };
  // The number given to button is the pad's own, and the one given to held is the game's.
  const Case cases[] = {
    {"cross is A", button(0), held(0)},
    {"circle is B", button(1), held(1)},
    {"square is X", button(3), held(2)},
    {"triangle is Y", button(2), held(3)},
    {"R1 is the right shoulder", button(5), held(5)},
    {"options is Start", button(VirtualPads::PlayStationOptionsButton), held(7)},
    {"R2 pulled is the right trigger, and not Start",
     [pad](bool down) {
       // Pulling R2 moves an axis and presses a button, so both are sent. The axis rests at its
       // minimum, not at 0, so letting go must return it there.
       SDL_JoystickSetVirtualAxis(pad, VirtualPads::PlayStationR2Axis,
                                  down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
       SDL_JoystickSetVirtualButton(pad, VirtualPads::PlayStationR2Button, down);
     },
     [this] { return input.triggers[0].first[1] == 1.0f && !input.buttons[0][7]; }},
    {"the right stick pushed right", [pad](bool down) { SDL_JoystickSetVirtualAxis(pad, 3, down ? 30000 : 0); },
     [this] { return input.sticks[0].second[0] == 1.0f; }},
    {"the d-pad pushed up is the hat's up",
     [pad](bool down) { SDL_JoystickSetVirtualHat(pad, 0, down ? SDL_HAT_UP : SDL_HAT_CENTERED); },
     [this] { return input.JoystickHatDown(0, SDL_HAT_UP); }},
  };
  // Handles what plugging in has queued, so the first case starts from a pad at rest.
  input.Update();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    c.press(true);
    input.Update();
    EXPECT_TRUE(c.seen());
    // Letting go is checked too, and it leaves nothing held for the next case, where held accepts
    // no other button.
    c.press(false);
    input.Update();
    EXPECT_FALSE(c.seen()) << "let go";
  }
  // No case touches L2. Its resting axis must read 0 and not a pull.
  EXPECT_EQ(input.triggers[0].second[1], 0.0f) << "L2 at rest";
}

// The second seat's pad aims; a pad alone aims too, so one player with one pad can drive and shoot, unless
// SDL does not know its make (its axes may rest off centre and would drag the pointer).
TEST_F(InputPadTest, TheSecondPadAimsOrAPadAloneWhoseMakeIsKnown)
{
  // The expected seat in aiming is -1 when no pad should aim.
  struct Case
  {
    const char* name;
    std::vector<bool> known; // per pad plugged in, in seat order: SDL knows its make
    bool driverPulled;
    int aiming;
  };
  const Case cases[] = {
    {"no pad", {}, false, -1},
    {"one pad of a known make", {true}, false, 0},
    {"one pad of no known make", {false}, false, -1},
    {"two pads", {true, true}, false, 1},
    {"two pads of no known make", {false, false}, false, 1},
    {"two pads, the driver's pulled out", {true, true}, true, 1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    for (const bool known : c.known)
    {
      // Pads are plugged in and opened one at a time, so that their seats follow the order of the
      // list.
      ASSERT_GE(known ? VirtualPads::AttachMapped() : VirtualPads::AttachUnmapped(), 0) << SDL_GetError();
      CaptureStdout quiet;
      input.SetUpJoysticks();
    }
    if (c.driverPulled)
    {
      // Empties seat 0 and leaves the other pad in seat 1. The answer stays 1; had the remaining
      // pad moved down, it would be a known pad alone and the answer would be 0.
      const SDL_JoystickID driver = input.instanceIds.at(0);
      for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == driver)
          SDL_JoystickDetachVirtual(i);
      CaptureStdout quiet;
      input.Update();
    }
    EXPECT_EQ(input.AimingPad(), c.aiming);
    // The manager and SDL are both emptied here because all the cases share one fixture, and
    // TearDown runs only after the last.
    input.CloseJoysticks();
    while (SDL_NumJoysticks() > 0)
      SDL_JoystickDetachVirtual(0);
  }
}

TEST_F(InputPadTest, AxesSnapToMinusOneZeroOrOneBeyondTheThreshold)
{
  AttachPads(1);
  // The threshold itself still counts as rest: 10000 gives 0 and 10001 gives 1, and likewise on
  // the negative side.
  const AxisCase cases[] = {{0, 10000, 0.0f},  {0, 10001, 1.0f},  {1, -10000, 0.0f}, {1, -10001, -1.0f},
                            {3, 32767, 1.0f},  {4, -32768, -1.0f}, {5, 12000, 1.0f}, {2, -15000, -1.0f}};
  for (const AxisCase& c : cases)
  {
    Axis(0, c.axis, c.value);
    float actual = 0.0f;
    // Axes 0 and 1 are the left stick, 3 and 4 the right stick. The triggers are kept in the
    // second element of their pairs: axis 5 in first[1] and axis 2 in second[1].
    switch (c.axis)
    {
    case 0: actual = input.sticks[0].first[0]; break;
    case 1: actual = input.sticks[0].first[1]; break;
    case 3: actual = input.sticks[0].second[0]; break;
    case 4: actual = input.sticks[0].second[1]; break;
    case 5: actual = input.triggers[0].first[1]; break;
    case 2: actual = input.triggers[0].second[1]; break;
    }
    EXPECT_EQ(actual, c.expected) << "axis " << int(c.axis) << " value " << c.value;
  }
  EXPECT_EQ(input.triggers[0].first[0], 0.0f);
}

TEST_F(InputPadTest, HatDirectionsAccumulateUntilCentred)
{
  AttachPads(1);
  Hat(0, SDL_HAT_UP);
  // This event holds only the right direction, yet up stays set from the one before. Only the
  // centred event clears them.
  Hat(0, SDL_HAT_RIGHT);
  EXPECT_TRUE(input.hats[0][SDL_HAT_UP]);
  EXPECT_TRUE(input.hats[0][SDL_HAT_RIGHT]);
  EXPECT_TRUE(input.JoystickHatPressed(0, SDL_HAT_UP));
  EXPECT_FALSE(input.JoystickHatPressed(0, SDL_HAT_UP));
  Hat(0, SDL_HAT_CENTERED);
  EXPECT_FALSE(input.hats[0][SDL_HAT_UP]);
  EXPECT_FALSE(input.hats[0][SDL_HAT_RIGHT]);
  Hat(0, SDL_HAT_UP);
  EXPECT_TRUE(input.JoystickHatPressed(0, SDL_HAT_UP)) << "centring clears the hat latches";
}

// Each pad's press is its own: the driver holding a button or the hat one way neither hides the gunner's
// press of the same, nor, when either lets go or centres, makes the other's held one count again.
TEST_F(InputPadTest, EachPadLatchesItsOwnPresses)
{
  AttachPads(2);
  // Lets a button and a hat direction go through the same steps.
  struct Control
  {
    const char* name;
    std::function<void(int pad, bool down)> set;
    std::function<bool(int pad)> pressed;
  };
  const Control controls[] = {
    {"button 7", [this](int pad, bool down) { Button(pad, 7, down); },
     [this](int pad) { return input.JoystickButtonPressed(pad, 7); }},
    {"hat right", [this](int pad, bool down) { Hat(pad, down ? SDL_HAT_RIGHT : SDL_HAT_CENTERED); },
     [this](int pad) { return input.JoystickHatPressed(pad, SDL_HAT_RIGHT); }},
  };
  for (const Control& control : controls)
  {
    SCOPED_TRACE(control.name);
    control.set(0, true);
    EXPECT_TRUE(control.pressed(0));
    control.set(1, true);
    EXPECT_TRUE(control.pressed(1)) << "the driver's held press does not hide the gunner's";
    EXPECT_FALSE(control.pressed(0));
    EXPECT_FALSE(control.pressed(1));
    // Pad 0 is still held here. With one latch for both pads, this release would clear it and pad
    // 0's old press would be reported again.
    control.set(1, false);
    EXPECT_FALSE(control.pressed(0)) << "the gunner letting go does not make the driver's count again";
    control.set(1, true);
    EXPECT_TRUE(control.pressed(1)) << "a new press of the gunner's";
    control.set(0, false);
    control.set(1, false);
  }
  // These pads have 12 buttons, so 40 is past the end of the list and must answer false.
  EXPECT_FALSE(input.JoystickButtonPressed(0, 40)) << "a button the pad does not have";
}

// Two pads pressing the same button at once are one press of either, not one now and the other next frame.
TEST_F(InputPadTest, EitherPadPressingAtOnceIsOnePress)
{
  AttachPads(2);
  Button(0, 7, true);
  Button(1, 7, true);
  // The one query must use up the press on both pads. If it stopped at the first pad that answers,
  // the second pad's press would be left for the next call.
  EXPECT_TRUE(input.EitherPadButtonPressed(7));
  EXPECT_FALSE(input.EitherPadButtonPressed(7));
}

TEST_F(InputPadTest, SecondPadQueriesAreFalseWithOnePad)
{
  AttachPads(1);
  // Pad 0 holds button 3 while seat 1, which does not exist, is asked about all twelve. Those
  // queries must not use up pad 0's press, which the last line still finds.
  Button(0, 3, true);
  for (int button = 0; button < 12; ++button)
    EXPECT_FALSE(input.JoystickButtonPressed(1, button));
  EXPECT_TRUE(input.JoystickButtonPressed(0, 3));
}

// SDL's vertical axis grows downwards, so 2 is a push down, 1 a push up and 0 no new push. Held
// over, the stick does not step again; here it passes through the centre before the next push.
TEST_F(InputPadTest, StickFlickStepsOncePerPush)
{
  EXPECT_EQ(input.StickFlick(), 0) << "no pad";
  AttachPads(1);
  Axis(0, 1, 30000);
  EXPECT_EQ(input.StickFlick(), 2);
  EXPECT_EQ(input.StickFlick(), 0);
  Axis(0, 1, 0);
  EXPECT_EQ(input.StickFlick(), 0);
  Axis(0, 1, -30000);
  EXPECT_EQ(input.StickFlick(), 1);
}

// 14 window points a sixtieth of a second where a view is 720 points high, and as much more in a larger one,
// so the pointer crosses the same stretch of sea in the same time however large the window is.
TEST_F(InputPadTest, SecondPadsRightStickMovesTheGunnerCursorAtOneSpeedOverTheSeaInAnyWindow)
{
  AttachPads(2);
  // Set on the virtual device, so the stick stays pushed through the many Update calls below. Axis
  // 3 is pushed right and axis 4 up, so x grows and y, which counts from the top of the window,
  // shrinks.
  SDL_JoystickSetVirtualAxis(input.joysticks[1], 3, 32000);
  SDL_JoystickSetVirtualAxis(input.joysticks[1], 4, -32000);
  input.Update();
  // The globals are shared with the other tests, so they are saved here and put back at the end.
  const float savedDt = EngineGlobals::dt;
  const int savedWidth = EngineGlobals::windowWidth;
  const int savedHeight = EngineGlobals::windowHeight;
  const float savedAspect = EngineGlobals::aspectRatio;
  // The step grows with the height of the view: 14 × 1080 / 720 = 21. For 1024 × 768 the view is
  // 1024 × 9 / 16 = 576 points high, which gives 14 × 576 / 720 = 11.2.
  struct Window
  {
    int width;
    int height;
    float pointsPerFrame;
  };
  // 4:3 shows more than a view's height: its view is 576 points high.
  for (const Window& window : {Window{1280, 720, 14.0f}, Window{1920, 1080, 21.0f}, Window{1024, 768, 11.2f}})
  {
    SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height));
    EngineGlobals::windowWidth = window.width;
    EngineGlobals::windowHeight = window.height;
    EngineGlobals::aspectRatio = static_cast<float>(window.width) / static_cast<float>(window.height);
    // A quarter of a second in frames of 1/60 s and in frames of 1/400 s goes as far.
    for (const auto& [dt, frames] : {std::pair<float, int>{1.0f / 60.0f, 15}, {1.0f / 400.0f, 100}})
    {
      // The start leaves room for the longest run, 15 × 21 = 315 points, which ends at 415 and
      // 185. No edge cuts a measurement short.
      input.mousePosition[0] = 100.0f;
      input.mousePosition[1] = 500.0f;
      EngineGlobals::dt = dt;
      for (int frame = 0; frame < frames; ++frame)
        input.Update();
      EXPECT_NEAR(input.mousePosition[0], 100.0f + 15 * window.pointsPerFrame, 1e-2f) << frames << " frames";
      EXPECT_NEAR(input.mousePosition[1], 500.0f - 15 * window.pointsPerFrame, 1e-2f) << frames << " frames";
    }
  }

  // Held on, the pointer stops at the window's edges, and comes back from there at once.
  EngineGlobals::windowWidth = 1280;
  EngineGlobals::windowHeight = 720;
  EngineGlobals::aspectRatio = 16.0f / 9.0f;
  EngineGlobals::dt = 1.0f / 60.0f;
  // At 14 points a frame, 600 frames would cover 8,400 points, far more than the window in either
  // direction.
  for (int frame = 0; frame < 600; ++frame)
    input.Update();
  EXPECT_EQ(input.mousePosition[0], 1280.0f);
  EXPECT_EQ(input.mousePosition[1], 0.0f);
  SDL_JoystickSetVirtualAxis(input.joysticks[1], 3, -32000);
  SDL_JoystickSetVirtualAxis(input.joysticks[1], 4, 32000);
  // Two frames move the pointer 28 points at most. That brings it back inside only if the stored
  // position stopped at the edge instead of running on beyond it.
  input.Update();
  input.Update();
  EXPECT_LT(input.mousePosition[0], 1280.0f);
  EXPECT_GT(input.mousePosition[1], 0.0f);
  // The checks since the values were saved are EXPECT and not ASSERT, so a failed one still
  // reaches these lines.
  EngineGlobals::dt = savedDt;
  EngineGlobals::windowWidth = savedWidth;
  EngineGlobals::windowHeight = savedHeight;
  EngineGlobals::aspectRatio = savedAspect;
}
