#include "core/Game.h"
#include "core/Context.h"
#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "graphics/Sprite.h"
#include "objects/Transform.h"
#include "spaces/Space.h"
#include "support/CaptureStdout.h"
#include "support/RecordingState.h"

#include "support/RaisesError.h"
#include <GL/glew.h>

#include <gtest/gtest.h>

// These tests own the process's window: each starts the real game services and shuts them down again.
class GameTest : public testing::Test
{
protected:
  void SetUp() override
  {
    if (EngineGlobals::contextExists)
      GTEST_SKIP() << "another test in this process holds the one context";
    game.StartUp();
    SpaceManager::Clear();
    StateFactory::ResetExists();
  }
  void TearDown() override
  {
    if (EngineGlobals::contextExists)
      game.Shutdown();
  }

  RecordingStates states{{MenuMainState, HUDoverlayState, MenuPauseState}};
  Game game;
};

TEST_F(GameTest, StartUpMakesTheOneContextAndClearsQuit)
{
  EXPECT_TRUE(EngineGlobals::contextExists);
  EXPECT_FALSE(EngineGlobals::quit);
  ASSERT_GT(EngineGlobals::drawableHeight, 0);
  EXPECT_FLOAT_EQ(EngineGlobals::aspectRatio,
                  static_cast<float>(EngineGlobals::drawableWidth) / static_cast<float>(EngineGlobals::drawableHeight));
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], EngineGlobals::drawableWidth);
  EXPECT_EQ(viewport[3], EngineGlobals::drawableHeight);
}

TEST_F(GameTest, SecondContextIsRefusedAndTheFirstWindowStays)
{
  SDL_Window* first = EngineGlobals::window;
  EXPECT_TRUE(
    RaisesError([&] { Context::Init(); }, "Context", "Init",
                std::vector<std::string>{"A Context already exists.", "Only one context can exist at a time."}));
  EXPECT_EQ(EngineGlobals::window, first);
  EXPECT_EQ(SDL_GetWindowTitle(first), std::string("Hullrun"));
}

TEST_F(GameTest, ToggleFullscreenTwiceReturnsToDesktopFullscreen)
{
  EXPECT_TRUE(EngineGlobals::fullscreen);
  Context::ToggleFullscreen();
  EXPECT_FALSE(EngineGlobals::fullscreen);
  EXPECT_FLOAT_EQ(EngineGlobals::aspectRatio,
                  static_cast<float>(EngineGlobals::drawableWidth) / static_cast<float>(EngineGlobals::drawableHeight));
  Context::ToggleFullscreen();
  EXPECT_TRUE(EngineGlobals::fullscreen);
  EXPECT_TRUE(SDL_GetWindowFlags(EngineGlobals::window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST_F(GameTest, FirstFrameDeltaCoversTheTimeSinceSdlStarted)
{
  EngineGlobals::previousTicks = 0;
  EngineGlobals::totalTime = 0.0f;
  game.RunFrame();
  EXPECT_GT(EngineGlobals::ticks, 0u);
  EXPECT_FLOAT_EQ(EngineGlobals::dt, static_cast<float>(EngineGlobals::ticks) / 1000.0f);
  EXPECT_FLOAT_EQ(EngineGlobals::totalTime, EngineGlobals::dt);
  const Uint32 firstTicks = EngineGlobals::ticks;
  SDL_Delay(5);
  game.RunFrame();
  EXPECT_EQ(EngineGlobals::deltaMilliseconds, static_cast<int>(EngineGlobals::ticks - firstTicks));
  EXPECT_GE(EngineGlobals::dt, 0.005f);
  EXPECT_EQ(EngineGlobals::previousTicks, EngineGlobals::ticks);
}

TEST_F(GameTest, EmptyStackKeepsTheLoopRunning)
{
  EXPECT_TRUE(game.RunFrame());
  EXPECT_TRUE(game.RunFrame());
}

TEST_F(GameTest, SpaceReturningFalseStopsTheWalkButTheFrameFinishes)
{
  SpaceManager::PushBack(MenuMainState, 30.0f);
  SpaceManager::PushBack(HUDoverlayState, 30.0f);
  states.Last("s2")->result = false;
  states.log.clear();
  EXPECT_FALSE(game.RunFrame());
  EXPECT_EQ(states.log, std::vector<std::string>{"s2.update"});
}

TEST_F(GameTest, WindowCloseEventEndsRun)
{
  SpaceManager::PushBack(MenuMainState, 30.0f);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(EngineGlobals::window);
  SDL_PushEvent(&close);
  EXPECT_TRUE(game.RunFrame());
  EXPECT_TRUE(EngineGlobals::quit);
}

namespace
{
class FailingSprite : public Sprite
{
public:
  void Draw(const glm::mat4&) override
  {
    ++draws;
    Error error("FailingSprite", "Draw");
    error.Add("drawing failed on purpose");
    throw error;
  }
  int draws = 0;
};
}

TEST_F(GameTest, RenderErrorIsPrintedAndTheNextFrameRuns)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  FailingSprite sprite;
  Transform transform;
  SpaceManager::Find(id)->renderer.Add(&sprite, &transform);
  states.log.clear();
  {
    CaptureStdout capture;
    EXPECT_TRUE(game.RunFrame());
    EXPECT_EQ(capture.Text(), "---- Error Log ----\nRuntime error in 'FailingSprite' at function 'Draw'\n"
                              "drawing failed on purpose\n--- End of Log ---\n");
  }
  CaptureStdout capture;
  EXPECT_TRUE(game.RunFrame());
  EXPECT_EQ(sprite.draws, 2);
  EXPECT_EQ(states.log, (std::vector<std::string>{"s2.update", "s2.update"}));
  SpaceManager::Find(id)->renderer.sprites.clear();
}
