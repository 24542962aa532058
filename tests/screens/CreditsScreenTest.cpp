#include "screens/ScreenFixture.h"

#include "audio/AudioSystem.h"
#include "screens/CreditsScreen.h"

#include <algorithm>
#include <functional>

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

TEST_F(CreditsScreenTest, TheCreditsScrollUpAndFiveTimesFasterWhileDownIsHeld)
{
  for (StateType type : {CreditsScreenState, EndCreditsScreenState})
  {
    SCOPED_TRACE(static_cast<int>(type));
    StartAfresh();
    Show(type);
    ASSERT_NE(Screen<CreditsScreen>(), nullptr);
    EXPECT_EQ(CreditsY(), -62.0f);
    StepFor(1.0f);
    EXPECT_NEAR(CreditsY(), -59.0f, 1e-3f);
    Key(SDL_SCANCODE_DOWN, true);
    Step(1);
    StepFor(1.0f);
    Key(SDL_SCANCODE_DOWN, false);
    Step(1);
    EXPECT_NEAR(CreditsY(), -59.0f + 15.0f * (1.0f + FrameTime) + 3.0f * FrameTime, 1e-3f);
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
