#include "scenarios/ScenarioFixture.h"

// A press and its release between two frames: a short tap on a slow frame or in a stall, or a touchpad's
// click, which sends both at once.
struct ShortPressCase
{
  const char* name;
  void (*press)(SDL_Joystick* pad, bool down);
  // Whether the game answered the press, given the bullets in the level.
  bool (*answered)(int bullets);
};

void PrintTo(const ShortPressCase& c, std::ostream* out)
{
  *out << c.name;
}

class ShortPressScenario : public ScenarioFixture, public testing::WithParamInterface<ShortPressCase>
{
};

// Seen once, and only once: the frames after it the input is up again.
TEST_P(ShortPressScenario, APressAndReleaseBetweenTwoFramesCountsAsOnePress)
{
  OpenLevel("scenario/boat_range.json");
  const std::vector<SDL_Joystick*> seats = PlugInPads(1);
  ASSERT_EQ(seats.size(), 1u) << SDL_GetError();
  Step(2);
  GetParam().press(seats[0], true);
  // A pad's change becomes an event when SDL next reads the pads: here, before the release.
  SDL_JoystickUpdate();
  GetParam().press(seats[0], false);
  Step(1);
  EXPECT_TRUE(GetParam().answered(Count("Bullet")));
  Step(10);
  EXPECT_TRUE(GetParam().answered(Count("Bullet"))) << "the one press is not taken for two";
}

INSTANTIATE_TEST_SUITE_P(
  Inputs, ShortPressScenario,
  testing::Values(
    ShortPressCase{"PutsEnergyIn", [](SDL_Joystick*, bool down) { SyntheticInput::Key(SDL_SCANCODE_P, down); },
                   [](int) { return EnergyDistribution::freeEnergy == 7; }},
    ShortPressCase{"EscapePauses", [](SDL_Joystick*, bool down) { SyntheticInput::Key(SDL_SCANCODE_ESCAPE, down); },
                   [](int) { return StateFactory::StateExists(MenuPauseState); }},
    ShortPressCase{"AClickFiresOneShot",
                   [](SDL_Joystick*, bool down) { SyntheticInput::MouseButton(SDL_BUTTON_LEFT, down); },
                   [](int bullets) { return bullets == 1; }},
    ShortPressCase{"ThePadsStartPauses",
                   [](SDL_Joystick* pad, bool down) { VirtualPads::Press(pad, SDL_CONTROLLER_BUTTON_START, down); },
                   [](int) { return StateFactory::StateExists(MenuPauseState); }},
    ShortPressCase{"ThePadsDpadChoosesTheNextSystem",
                   [](SDL_Joystick* pad, bool down) {
                     VirtualPads::PushDpad(pad, down ? SDL_HAT_RIGHT : SDL_HAT_CENTERED);
                   },
                   [](int) { return EnergyDistribution::selectedSystem == 1; }}),
  [](const testing::TestParamInfo<ShortPressCase>& info) { return std::string(info.param.name); });

class ShortPressRollScenario : public ScenarioFixture
{
protected:
  void SetUp() override
  {
    ScenarioFixture::SetUp();
    if (IsSkipped())
      return;
    OpenLevel("scenario/boat_range.json");
  }
};

// Two taps of P in one stall put two units in, not one press held.
TEST_F(ShortPressRollScenario, TwoTapsBetweenTwoFramesAreTwoPresses)
{
  for (int tap = 0; tap < 2; ++tap)
  {
    Key(SDL_SCANCODE_P, true);
    Key(SDL_SCANCODE_P, false);
  }
  Step(5);
  EXPECT_EQ(EnergyDistribution::freeEnergy, 6);
}

// The thumb rolled up and then right on the d-pad before one frame: its directions share the pad's one d-pad,
// and a release kept for the next frame while the next direction went on left the pad read as held up for
// good, deaf to every other direction.
TEST_F(ShortPressRollScenario, ADpadRolledTwoWaysBetweenTwoFramesIsSeenEachWayAndThenLetGo)
{
  const std::vector<SDL_Joystick*> seats = PlugInPads(1);
  ASSERT_EQ(seats.size(), 1u) << SDL_GetError();
  Step(2);
  for (const SDL_GameControllerButton way : {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT})
    for (const bool down : {true, false})
    {
      VirtualPads::Press(seats[0], way, down);
      SDL_JoystickUpdate();
    }
  Step(10);
  EXPECT_EQ(EnergyDistribution::freeEnergy, 7) << "up put a unit in";
  EXPECT_EQ(EnergyDistribution::selectedSystem, 1) << "right chose the next system";
  const InputManager& input = *InputManager::GetInstance();
  for (const Uint8 way : {SDL_HAT_UP, SDL_HAT_RIGHT, SDL_HAT_DOWN, SDL_HAT_LEFT})
    EXPECT_FALSE(input.JoystickHatDown(InputManager::DriverPad, way)) << "the d-pad is let go: " << int(way);
  PressPadButton(seats[0], SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(EnergyDistribution::freeEnergy, 8) << "down takes the turning's unit out";
}
