#include "screens/ScreenFixture.h"

#include "audio/AudioSystem.h"
#include "menus/MenuSystem.h"
#include "screens/CreditsScreen.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
const char* const CreditsMusic = "event:/Music/Level2BGM";
}

class CreditsScreenTest : public ScreenFixture
{
protected:
  float CreditsY() const { return Find("credits")->transform.position.y; }

  static long Transitions()
  {
    const std::vector<StateType> stack = Stack();
    return std::count(stack.begin(), stack.end(), TransitionState);
  }
};

// Down, or the first pad's d-pad or stick held down, as a pad player has no Down key at hand.
TEST_F(CreditsScreenTest, TheCreditsScrollUpAndFiveTimesFasterWhileDownIsHeld)
{
  const std::vector<SDL_Joystick*> pads = PlugInPads(1);
  ASSERT_EQ(pads.size(), 1u) << SDL_GetError();
  struct Holder
  {
    const char* name;
    std::function<void(bool)> hold;
  };
  const Holder holders[] = {
    {"Down", [this](bool down) { Key(SDL_SCANCODE_DOWN, down); }},
    {"the pad's d-pad", [&pads](bool down) { VirtualPads::PushDpad(pads[0], down ? SDL_HAT_DOWN : SDL_HAT_CENTERED); }},
    {"the pad's stick",
     [&pads](bool down) { VirtualPads::Tilt(pads[0], SDL_CONTROLLER_AXIS_LEFTY, down ? SDL_JOYSTICK_AXIS_MAX : 0); }},
  };
  for (StateType type : {CreditsScreenState, EndCreditsScreenState})
    for (const Holder& holder : holders)
    {
      SCOPED_TRACE(std::to_string(static_cast<int>(type)) + ", " + holder.name);
      StartAfresh();
      Show(type);
      ASSERT_NE(Screen<CreditsScreen>(), nullptr);
      EXPECT_EQ(CreditsY(), -62.0f);
      StepFor(1.0f);
      EXPECT_NEAR(CreditsY(), -59.0f, 1e-3f);
      holder.hold(true);
      Step(1);
      StepFor(1.0f);
      holder.hold(false);
      Step(1);
      EXPECT_NEAR(CreditsY(), -59.0f + 15.0f * (1.0f + FrameTime) + 3.0f * FrameTime, 1e-3f);
    }
}

// Held to hurry the credits to their end, Down was taken by the main menu that followed for a press of its
// own: its arrow opened on "Controls", which the next Return chose.
TEST_F(CreditsScreenTest, DownHeldToTheEndLeavesTheMainMenuOnItsFirstRow)
{
  const std::vector<SDL_Joystick*> pads = PlugInPads(1);
  ASSERT_EQ(pads.size(), 1u) << SDL_GetError();
  const std::pair<const char*, std::function<void(bool)>> holders[] = {
    {"Down", [this](bool down) { Key(SDL_SCANCODE_DOWN, down); }},
    {"the pad's d-pad", [&pads](bool down) { VirtualPads::PushDpad(pads[0], down ? SDL_HAT_DOWN : SDL_HAT_CENTERED); }},
  };
  for (const auto& [name, hold] : holders)
  {
    SCOPED_TRACE(name);
    StartAfresh();
    Show(CreditsScreenState);
    Step(1);
    hold(true);
    for (int frame = 0; frame < 200 && Stack() != std::vector<StateType>{MenuMainState}; ++frame)
      Step(1, 0.1f);
    ASSERT_EQ(Stack(), std::vector<StateType>{MenuMainState});
    level = SpaceManager::Spaces().front()->id;
    Step(2);
    const MenuSystem* menu = Find("menu") ? Find("menu")->GetComponent<MenuSystem>() : nullptr;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->selected, 0);
    hold(false);
    Step(1);
  }
}

TEST_F(CreditsScreenTest, OnlyTheFirstExitPressFadesToTheOneMainMenu)
{
  Show(CreditsScreenState);
  StepFor(2.0f, 0.1f);
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Transitions(), 1);
  EXPECT_TRUE(Screen<CreditsScreen>()->leaving);
  // Still on screen while the picture fades: more presses change nothing.
  Tap(SDL_SCANCODE_RETURN);
  Click(SDL_BUTTON_LEFT);
  EXPECT_EQ(Transitions(), 1);

  StepFor(3.0f, 0.1f);
  EXPECT_EQ(Stack(), std::vector<StateType>{MenuMainState});
}

TEST_F(CreditsScreenTest, TheCreditsMusicFadesOutWhenTheScreenEnds)
{
  const SpaceID credits = Show(CreditsScreenState);
  Step(1);
  AudioSystem* audio = EngineGlobals::audioSystem;
  EXPECT_TRUE(audio->IsEventPlaying(CreditsMusic));
  SpaceManager::Remove(credits);
  Step(1);
  EXPECT_TRUE(audio->IsEventPlaying(CreditsMusic)) << "a fade, not a cut";
  // The sound device mixes in real time: give the 1.5 s fade a few seconds of it.
  const Uint32 deadline = SDL_GetTicks() + 5000;
  while (audio->IsEventPlaying(CreditsMusic) && SDL_GetTicks() < deadline)
    SDL_Delay(10);
  EXPECT_FALSE(audio->IsEventPlaying(CreditsMusic));
}

TEST_F(CreditsScreenTest, AClickOrEscapeLeavesToo)
{
  const std::function<void()> presses[] = {[this] { Click(SDL_BUTTON_LEFT); }, [this] { Tap(SDL_SCANCODE_ESCAPE); }};
  for (const auto& press : presses)
  {
    StartAfresh();
    Show(CreditsScreenState);
    Step(5);
    press();
    EXPECT_EQ(Stack(), (std::vector<StateType>{CreditsScreenState, TransitionState}));
  }
}

TEST_F(CreditsScreenTest, TheCreditsLeaveByThemselvesOnceTheyHaveScrolledPast)
{
  Show(CreditsScreenState);
  // 124 units at 3 per second; the picture has not quite gone after 41 seconds.
  StepFor(41.0f, 0.25f);
  EXPECT_LT(CreditsY(), 62.0f);
  EXPECT_EQ(Transitions(), 0);
  // Three more frames make 41.75 s, and -62 + 3 * 41.75 = 63.25 is past 62; at 41 s the height was
  // 61.
  StepFor(0.75f, 0.25f);
  EXPECT_GT(CreditsY(), 62.0f);
  EXPECT_EQ(Transitions(), 1);
  Step(2, 0.25f);
  EXPECT_EQ(Transitions(), 1) << "one transition however long the screen stays past the end";
}

TEST_F(CreditsScreenTest, InA4By3WindowTheCreditsStillEnterAtTheBottomEdgeAndLeaveAtTheTop)
{
  // The 30-unit view shows 16:9's width there, so 40 units of height: the 94-unit picture starts 20 + 47
  // below the middle and is gone 67 above it.
  const float drawnAspect = EngineGlobals::aspectRatio;
  EngineGlobals::aspectRatio = 4.0f / 3.0f;
  Show(CreditsScreenState);
  EXPECT_FLOAT_EQ(CreditsY(), -67.0f);
  StepFor(44.5f, 0.25f);
  EXPECT_LT(CreditsY(), 67.0f);
  EXPECT_EQ(Transitions(), 0);
  StepFor(0.5f, 0.25f);
  EXPECT_EQ(Transitions(), 1);
  EngineGlobals::aspectRatio = drawnAspect;
}
