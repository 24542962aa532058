/*
 * Follows the start of the game from the splash through the logo screen to the main menu, both
 * left alone and skipped by input. The screens replace the state inside one space, so the tests
 * watch the type at the bottom of the stack and count frames until it changes. Alpha and scale are
 * checked against elapsed time, and presses are held or released to show which screen takes them.
 */
#include "screens/ScreenFixture.h"

#include "screens/LogoScreen.h"
#include "screens/SplashScreen.h"

#include <functional>

class SplashScreenTest : public ScreenFixture
{
protected:
  // Frames until the bottom space runs a state of that type (limit + 1 when it never does).
  int FramesUntil(StateType type, int limit, float dt = FrameTime)
  {
    int frames = 0;
    // Reads the front of the stack, so a space must be open. The loop may run limit + 1 frames,
    // which is how a result above the limit comes to mean that the state did not appear.
    while (Stack().front() != type && frames <= limit)
    {
      Step(1, dt);
      ++frames;
    }
    return frames;
  }
};

TEST_F(SplashScreenTest, WithoutInputTheSplashHandsOverAfterTenSecondsAndTheLogoThreeAndAHalfLater)
{
  // Twentieth-of-a-second frames: 10 s is 200 frames, and the new state runs from the frame after.
  constexpr float dt = 0.05f;
  const SpaceID splash = Show(SplashScreenState);
  const int splashFrames = FramesUntil(LogoScreenState, 300, dt);
  EXPECT_GE(splashFrames, 199);
  EXPECT_LE(splashFrames, 203);
  ASSERT_EQ(Stack(), std::vector<StateType>{LogoScreenState});
  EXPECT_EQ(SpaceManager::Spaces().front()->id, splash) << "the splash replaces its own state";
  EXPECT_FALSE(StateFactory::StateExists(SplashScreenState));

  const Transform* logo = Screen<LogoScreen>()->logoTransform;
  ASSERT_NE(logo, nullptr);
  const int logoFrames = FramesUntil(MenuMainState, 100, dt);
  // 3.5 s at 0.05 s per frame is 70 frames; the few above it leave room for the hand-over.
  EXPECT_GE(logoFrames, 70);
  EXPECT_LE(logoFrames, 74);
  EXPECT_EQ(Stack(), std::vector<StateType>{MenuMainState});
  EXPECT_EQ(SpaceManager::Spaces().front()->id, splash);
}

TEST_F(SplashScreenTest, TheTitleMarkGrowsToTheFullScreenHeightAndStops)
{
  constexpr float dt = 0.05f;
  Show(LogoScreenState);
  // Refers into the logo screen's space. The test steps 3 s in all, less than the 3.5 s after
  // which the menu takes over.
  const Transform& logo = *Screen<LogoScreen>()->logoTransform;
  EXPECT_EQ(logo.scale, glm::vec3(20.0f, 20.0f, 0.0f));
  StepFor(1.0f, dt);
  EXPECT_NEAR(logo.scale.x, 27.0f, 0.01f);
  EXPECT_EQ(logo.scale.y, logo.scale.x);
  StepFor(2.0f, dt);
  EXPECT_GE(logo.scale.x, 30.0f);
  // Growth is 7 units per second from 20, so 30 is reached after about 1.43 s. The mark stops on
  // the first frame at or past 30, hence an overshoot below one frame's growth of 0.35.
  EXPECT_LT(logo.scale.x, 30.0f + 7.0f * dt);
}

TEST_F(SplashScreenTest, ASkipDuringTheFadeInJumpsToFullAlphaAndASecondSkipDoesNotRestartTheFadeOut)
{
  Show(SplashScreenState);
  EXPECT_EQ(Alpha("tarnwel"), 0.0f);
  Step(30);
  EXPECT_NEAR(Alpha("tarnwel"), 0.5f, 0.01f);

  Tap(SDL_SCANCODE_SPACE);
  EXPECT_EQ(Screen<SplashScreen>()->phase, SplashScreen::FadingOut);
  // A tap is two frames: the first jumps to full alpha and the second already fades by one frame,
  // leaving 1 - 1/60.
  for (const char* logo : {"tarnwel", "fmodlogo"})
    EXPECT_NEAR(Alpha(logo), 1.0f - FrameTime, 1e-4f) << logo;

  Step(28);
  const float fading = Alpha("tarnwel");
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_LT(Alpha("tarnwel"), fading) << "the second skip must not start the fade-out again";
  // One faded frame from the first tap, 28 stepped and two from the second tap make 31; a
  // restarted fade would stand higher.
  EXPECT_NEAR(Alpha("fmodlogo"), 1.0f - 31.0f * FrameTime, 1e-3f);

  // One second after the first skip the logo screen takes over.
  const int frames = FramesUntil(LogoScreenState, 60);
  // 31 of the 60 fade-out frames are spent, so about 29 remain.
  EXPECT_GE(frames, 28);
  EXPECT_LE(frames, 32);
}

TEST_F(SplashScreenTest, EverySkipInputEndsTheSplashAndTheLogoScreen)
{
  struct Input
  {
    const char* name;
    std::function<void(bool)> press;
  };
  const Input inputs[] = {
    {"Space", [](bool down) { Key(SDL_SCANCODE_SPACE, down); }},
    {"Return", [](bool down) { Key(SDL_SCANCODE_RETURN, down); }},
    {"Escape", [](bool down) { Key(SDL_SCANCODE_ESCAPE, down); }},
    {"left button", [](bool down) { SyntheticInput::MouseButton(SDL_BUTTON_LEFT, down); }},
    {"right button", [](bool down) { SyntheticInput::MouseButton(SDL_BUTTON_RIGHT, down); }},
  };
  for (const Input& input : inputs)
  {
    SCOPED_TRACE(input.name);
    StartAfresh();
    Show(SplashScreenState);
    Step(10);
    input.press(true);
    Step(1);
    EXPECT_EQ(Screen<SplashScreen>()->phase, SplashScreen::FadingOut);
    input.press(false);
    Step(1);

    StartAfresh();
    Show(LogoScreenState);
    Step(10);
    input.press(true);
    Step(2);
    EXPECT_EQ(Stack(), std::vector<StateType>{MenuMainState});
    input.press(false);
    Step(1);
  }
}

TEST_F(SplashScreenTest, APressDuringTheFadeOutDoesNotSkipTheLogoScreen)
{
  Show(SplashScreenState);
  Tap(SDL_SCANCODE_SPACE);
  Step(30);
  // Held across the hand-over: one press, and the splash took it.
  Key(SDL_SCANCODE_RETURN, true);
  Step(1);
  ASSERT_LE(FramesUntil(LogoScreenState, 60), 60);
  // Return is still down here, so these frames show that a held key does not count as a new press
  // for the logo screen.
  Step(10);
  EXPECT_EQ(Stack(), std::vector<StateType>{LogoScreenState});
}
