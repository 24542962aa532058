#include "core/Game.h"
#include "audio/AudioSystem.h"
#include "core/Context.h"
#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "core/InputManager.h"
#include "core/WindowIcon.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureImage.h"
#include "objects/Object.h"
#include "objects/Transform.h"
#include "spaces/Level.h"
#include "spaces/Space.h"
#include "support/CaptureStdout.h"
#include "support/Occurrences.h"
#include "support/OwnProcess.h"
#include "support/RecordingState.h"
#include "support/TestComponents.h"
#include "support/TestSprite.h"

#include "support/RaisesError.h"
#include "support/VirtualPads.h"
#include <GL/glew.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// False when SDL runs on something other than X11; the helpers below then return an empty list.
// SDL reads the version to know the layout of the struct, so it has to be filled in before the
// call.
bool X11Window(SDL_SysWMinfo& info)
{
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(EngineGlobals::window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// The size of the window as the X server has it, which is what the picture is shown in.
std::vector<int> ShownSize()
{
  SDL_SysWMinfo info;
  XWindowAttributes attributes{};
  if (!X11Window(info) || !XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
    return {};
  return {attributes.width, attributes.height};
}

// What the screen shows at a window point (top-left origin): only a swap brings a drawn frame there.
std::vector<int> ShownPixel(int x, int y)
{
  SDL_SysWMinfo info;
  if (!X11Window(info))
    return {};
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image)
    return {};
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return {static_cast<int>(pixel >> 16 & 255), static_cast<int>(pixel >> 8 & 255), static_cast<int>(pixel & 255)};
}

// The icon as the window system has it (width, height, then one ARGB value a pixel), empty without one.
std::vector<unsigned long> ShownIcon()
{
  SDL_SysWMinfo info;
  if (!X11Window(info))
    return {};
  Display* display = info.info.x11.display;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  if (XGetWindowProperty(display, info.info.x11.window, icon, 0, 1 << 20, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) != Success || !data)
    return {};
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  std::vector<unsigned long> shown(values, values + count);
  XFree(data);
  return shown;
}
}

// Each test starts the real game services and shuts them down again.
HULLRUN_GAME_PROCESS();

// These tests own the process's window: each starts the real game services and shuts them down again.
class GameTest : public testing::Test
{
protected:
  void SetUp() override
  {
    if (EngineGlobals::contextExists)
      GTEST_SKIP() << "another test in this process holds the one context";
    game.StartUp();
    // StartUp has pushed the game's own first state. It is taken away again, so that tests begin
    // with an empty stack and their logs hold just the states they push.
    SpaceManager::Clear();
    StateFactory::ResetExists();
  }
  void TearDown() override
  {
    if (EngineGlobals::contextExists)
      game.Shutdown();
  }

  // Declared before the game, so it is built first and destroyed last: the recording states are in
  // place before SetUp calls StartUp.
  RecordingStates states{{MenuMainState, HUDoverlayState, MenuPauseState}};
  Game game;
};

TEST_F(GameTest, StartUpMakesTheOneContextAndClearsQuit)
{
  EXPECT_TRUE(EngineGlobals::contextExists);
  EXPECT_FALSE(EngineGlobals::quit);
  // Has to hold before the ratio is worked out below, which divides by this height.
  ASSERT_GT(EngineGlobals::drawableHeight, 0);
  EXPECT_FLOAT_EQ(EngineGlobals::aspectRatio,
                  static_cast<float>(EngineGlobals::drawableWidth) / static_cast<float>(EngineGlobals::drawableHeight));
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], EngineGlobals::drawableWidth);
  EXPECT_EQ(viewport[3], EngineGlobals::drawableHeight);
  int width = 0;
  int height = 0;
  // The window's size is in points and the drawable's in pixels; on a high-density display the two
  // differ, so they are checked apart.
  SDL_GetWindowSize(EngineGlobals::window, &width, &height);
  EXPECT_GT(width, 0);
  EXPECT_EQ(EngineGlobals::windowWidth, width) << "mouse positions are in window points";
  EXPECT_EQ(EngineGlobals::windowHeight, height);
  // With no window manager to make it fullscreen, the window is still the whole screen, not a window of
  // another size with the picture in a corner.
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  EXPECT_EQ(std::vector<int>({width, height}), std::vector<int>({desktop.w, desktop.h}));
  const std::vector<int> shown = ShownSize();
  // Without X11 there is nothing to compare and this check is left out.
  if (!shown.empty())
  {
    EXPECT_EQ(shown, std::vector<int>({width, height}));
  }
}

TEST_F(GameTest, TheWindowShowsTheGamesIconPixelForPixel)
{
  const std::vector<unsigned long> shown = ShownIcon();
  TextureImage picture;
  ASSERT_EQ(picture.Load(WindowIcon::Picture, 512), TextureImage::Result::Decoded);
  ASSERT_EQ(shown.size(), 2u + static_cast<std::size_t>(picture.width * picture.height)) << "no icon on the window";
  EXPECT_EQ(shown[0], static_cast<unsigned long>(picture.width));
  EXPECT_EQ(shown[1], static_cast<unsigned long>(picture.height));
  int differing = 0;
  for (int i = 0; i < picture.width * picture.height; ++i)
  {
    const unsigned char* rgba = picture.Pixels() + 4 * i;
    const unsigned long argb = static_cast<unsigned long>(rgba[3]) << 24 | static_cast<unsigned long>(rgba[0]) << 16 |
                               static_cast<unsigned long>(rgba[1]) << 8 | rgba[2];
    differing += (shown[2 + i] & 0xFFFFFFFFul) != argb ? 1 : 0;
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(GameTest, AnIconThatCanNotBeReadIsNamedAndLeavesTheWindowAsItWas)
{
  const std::vector<unsigned long> before = ShownIcon();
  CaptureStdout output;
  EXPECT_FALSE(WindowIcon::Set(EngineGlobals::window, "Resources/Visual/General/nowhere.png"));
  EXPECT_NE(output.Text().find("Window icon: \"Resources/Visual/General/nowhere.png\""), std::string::npos)
    << output.Text();
  EXPECT_EQ(ShownIcon(), before);
}

TEST_F(GameTest, SecondContextIsRefusedAndTheFirstWindowStays)
{
  SDL_Window* first = EngineGlobals::window;
  EXPECT_TRUE(
    RaisesError([&] { Context::Init(); }, "Context", "Init",
                std::vector<std::string>{"A Context already exists.", "Only one context can exist at a time."}));
  // The refused call must leave the global pointer alone; reading the title through it then shows
  // that the window still exists.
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

TEST_F(GameTest, AResizeEventFollowsTheWindowAndAZeroHeightKeepsTheRatio)
{
  // Out of fullscreen first, as a size set on a fullscreen window does not change what is shown.
  Context::ToggleFullscreen();
  SDL_SetWindowSize(EngineGlobals::window, 640, 480);
  int width = 0;
  int height = 0;
  // The window system resizes in its own time, so the size is polled for up to 200 times 5 ms,
  // about a second, and events are pumped for SDL to learn of it.
  for (int wait = 0; wait < 200 && (width != 640 || height != 480); ++wait)
  {
    SDL_Delay(5);
    SDL_PumpEvents();
    SDL_GL_GetDrawableSize(EngineGlobals::window, &width, &height);
  }
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_RESIZED;
  resized.window.windowID = SDL_GetWindowID(EngineGlobals::window);
  resized.window.data1 = 640;
  resized.window.data2 = 480;
  // Handed over directly, so the result does not hang on when SDL delivers an event of its own.
  InputManager::GetInstance()->HandleEvent(resized);
  EXPECT_EQ(EngineGlobals::drawableWidth, 640);
  EXPECT_EQ(EngineGlobals::drawableHeight, 480);
  EXPECT_FLOAT_EQ(EngineGlobals::aspectRatio, 640.0f / 480.0f);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 640, 480}));

  // A minimised window reports a drawable of no size, as SDL does for a window it does not know.
  SDL_Window* window = EngineGlobals::window;
  EngineGlobals::window = nullptr;
  Context::UpdateViewport();
  // Put back before the checks, since later code, the shutdown included, needs the real window.
  EngineGlobals::window = window;
  // The height does become 0, but the ratio is not worked out from it, which would be a division
  // by zero; it stays at 640 / 480, about 1.333.
  EXPECT_EQ(EngineGlobals::drawableHeight, 0);
  EXPECT_FLOAT_EQ(EngineGlobals::aspectRatio, 640.0f / 480.0f) << "the last ratio is kept";
}

TEST_F(GameTest, FrameDeltaFollowsTheClockUpToATenthOfASecond)
{
  // The first frame counts from SDL's start; a stall counts as a tenth of a second at most.
  EngineGlobals::previousTicks = 0;
  // Set to zero so that the total after one frame equals that frame's dt. If SDL has run for 1800
  // ms, deltaMilliseconds is 1800 but dt is 0.1, and the total grows by the limited 0.1.
  EngineGlobals::totalTime = 0.0f;
  game.RunFrame();
  EXPECT_GT(EngineGlobals::ticks, 0u);
  EXPECT_EQ(EngineGlobals::deltaMilliseconds, static_cast<int>(EngineGlobals::ticks));
  EXPECT_FLOAT_EQ(EngineGlobals::dt, std::min(static_cast<float>(EngineGlobals::ticks) / 1000.0f, 0.1f));
  EXPECT_FLOAT_EQ(EngineGlobals::totalTime, EngineGlobals::dt);
  const Uint32 firstTicks = EngineGlobals::ticks;
  SDL_Delay(5);
  game.RunFrame();
  EXPECT_EQ(EngineGlobals::deltaMilliseconds, static_cast<int>(EngineGlobals::ticks - firstTicks));
  EXPECT_GE(EngineGlobals::dt, 0.005f);
  // The frame before may itself have taken long on a busy machine.
  EXPECT_FLOAT_EQ(EngineGlobals::dt, std::min(static_cast<float>(EngineGlobals::deltaMilliseconds) / 1000.0f, 0.1f));
  EXPECT_EQ(EngineGlobals::previousTicks, EngineGlobals::ticks);
  SDL_Delay(250);
  game.RunFrame();
  // The limit applies to dt alone; the milliseconds keep the full length of the stall.
  EXPECT_GE(EngineGlobals::deltaMilliseconds, 250);
  EXPECT_FLOAT_EQ(EngineGlobals::dt, 0.1f) << "a stall moves the game a tenth of a second";
}

TEST_F(GameTest, EmptyStackKeepsTheLoopRunning)
{
  EXPECT_TRUE(game.RunFrame());
  EXPECT_TRUE(game.RunFrame());
}

// One space's state returns false, and the other must not be updated in that frame. The rest of
// the frame still has to happen, so audio, drawing and the swap are each checked by a trace they
// leave: a playing event, a draw count and a changed pixel.
TEST_F(GameTest, SpaceReturningFalseStopsTheWalkButTheFrameFinishes)
{
  const SpaceID bottom = SpaceManager::PushBack(MenuMainState, 30.0f);
  SpaceManager::PushBack(HUDoverlayState, 30.0f);
  TestSprite sprite;
  Transform transform;
  SpaceManager::Find(bottom)->renderer.Add(&sprite, &transform);
  AudioSystem& audio = *EngineGlobals::audioSystem;
  const std::string music = audio.GetLevelMusic("LevelOne");
  ASSERT_FALSE(music.empty());
  // The stopping state starts a sound: it reaches the mixer only through the frame's audio update.
  states.Last("s2")->onUpdate = [&](RecordingState&) { audio.PlayEvent(music); };
  states.Last("s2")->result = false;
  // The window shows magenta until a swap brings the frame forward.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(EngineGlobals::window);
  // Drops what pushing the states may have logged, leaving the entries of the one frame.
  states.log.clear();
  EXPECT_FALSE(game.RunFrame());
  EXPECT_EQ(states.log, std::vector<std::string>{"s2.update"});
  EXPECT_TRUE(audio.IsEventPlaying(music)) << "the audio update ran";
  EXPECT_EQ(sprite.draws, 1) << "the frame was rendered";
  // The middle of the window, read from the X server and not from OpenGL, because a frame that was
  // drawn but not swapped would look right in the back buffer.
  const std::vector<int> shown = ShownPixel(EngineGlobals::windowWidth / 2, EngineGlobals::windowHeight / 2);
  ASSERT_EQ(shown.size(), 3u) << "the window's picture could not be read from the X server";
  EXPECT_NE(shown, (std::vector<int>{255, 0, 255})) << "the frame was swapped forward";
  audio.StopEvent(music, true);
  audio.Update();
  // The renderer holds the address of a local sprite, which is gone before TearDown shuts the game
  // down, so the list is emptied here. The other tests that add a local sprite do the same.
  SpaceManager::Find(bottom)->renderer.sprites.clear();
}

TEST_F(GameTest, WindowCloseEventEndsRun)
{
  SpaceManager::PushBack(MenuMainState, 30.0f);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(EngineGlobals::window);
  SDL_PushEvent(&close);
  // The frame that reads the event still returns true; the close shows in EngineGlobals::quit, so
  // a loop around RunFrame has to look at the flag as well as the result.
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
    // Counted before the throw, so a test can tell that drawing was tried.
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
  // Frames of a tuned length, each one update: a timed frame on a busy machine may play as several.
  constexpr float Frame = 1.0f / 60.0f;
  {
    CaptureStdout capture;
    EXPECT_TRUE(game.RunFrame(Frame));
    EXPECT_EQ(capture.Text(), "---- Error Log ----\nRuntime error in 'FailingSprite' at function 'Draw'\n"
                              "drawing failed on purpose\n--- End of Log ---\n");
  }
  CaptureStdout capture;
  EXPECT_TRUE(game.RunFrame(Frame));
  EXPECT_EQ(sprite.draws, 2);
  EXPECT_EQ(states.log, (std::vector<std::string>{"s2.update", "s2.update"}));
  SpaceManager::Find(id)->renderer.sprites.clear();
}

// A frame longer than a fiftieth of a second plays as equal slices no longer than one, each a whole update
// with its collision pass; it is drawn once, and the frame's dt is whole again for the drawing.
TEST_F(GameTest, FixedStepFramesRunTheWholeFrameWithTheGivenDtInSlicesOfAFiftiethAtMost)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  TestSprite sprite;
  Transform transform;
  SpaceManager::Find(id)->renderer.Add(&sprite, &transform);
  std::vector<float> seen;
  states.Last("s2")->onUpdate = [&](RecordingState&) { seen.push_back(EngineGlobals::dt); };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  SDL_PushEvent(&key);
  EngineGlobals::totalTime = 1.0f;
  EngineGlobals::previousTicks = 0;
  const Uint32 started = SDL_GetTicks();

  for (int frame = 0; frame < 3; ++frame)
    EXPECT_TRUE(game.RunFrame(0.25f));
  ASSERT_EQ(seen.size(), 3u * 13u) << "thirteen slices a frame";
  for (const float slice : seen)
    EXPECT_FLOAT_EQ(slice, 0.25f / 13.0f);
  EXPECT_FLOAT_EQ(EngineGlobals::dt, 0.25f);
  EXPECT_FLOAT_EQ(EngineGlobals::totalTime, 1.75f);
  EXPECT_TRUE(InputManager::GetInstance()->KeyDown(SDL_SCANCODE_W)) << "input is read";
  EXPECT_EQ(sprite.draws, 3) << "every frame is drawn, once";
  // The 17 ms the millisecond clock often makes of a 60 Hz display's frame too.
  for (const float whole : {0.02f, 0.017f, 1.0f / 60.0f, 0.01f, 0.0f})
  {
    seen.clear();
    game.RunFrame(whole);
    EXPECT_EQ(seen, std::vector<float>{whole}) << "a frame of a fiftieth or less is one update";
  }

  // The clock is read all the same, so a timed frame after fixed ones counts only its own time.
  const Uint32 fixedTicks = EngineGlobals::previousTicks;
  EXPECT_GE(fixedTicks, started);
  game.RunFrame();
  EXPECT_EQ(EngineGlobals::deltaMilliseconds, static_cast<int>(EngineGlobals::ticks - fixedTicks));
  EXPECT_FLOAT_EQ(EngineGlobals::dt, static_cast<float>(EngineGlobals::deltaMilliseconds) / 1000.0f);

  key.type = SDL_KEYUP;
  InputManager::GetInstance()->HandleEvent(key);
  SpaceManager::Find(id)->renderer.sprites.clear();
}

TEST_F(GameTest, AnErrorInTheUpdatesIsPrintedAndTheFrameGoesOn)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  Space* space = SpaceManager::Find(id);
  TestSprite sprite;
  Transform transform;
  space->renderer.Add(&sprite, &transform);
  auto* probe = new Probe("faulty", nullptr);
  space->state->objects.AddObject("faulty")->AddComponent(probe);
  const auto raise = [] {
    Error error("Probe", "Update");
    error.Add("update failed on purpose");
    throw error;
  };
  struct Case
  {
    const char* name;
    // Sets a hook for a single failure: the next frame is to print the error, and the one after it
    // nothing.
    std::function<void()> arm;
  };
  const Case cases[] = {
    {"the state's update",
     [&] {
       states.Last("s2")->onUpdate = [&](RecordingState& self) {
         self.onUpdate = nullptr;
         raise();
       };
     }},
    {"a component's update",
     [&] {
       probe->onUpdate = [&](Probe& self) {
         self.onUpdate = nullptr;
         raise();
       };
     }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    c.arm();
    // Both cases draw the same sprite, so the count is compared with its value before the frame
    // and not with a fixed number.
    const int draws = sprite.draws;
    {
      CaptureStdout capture;
      // The result stays true: an error in an update does not end the loop, unlike a state that
      // returns false.
      EXPECT_TRUE(game.RunFrame(0.01f));
      EXPECT_EQ(capture.Text(), "---- Error Log ----\nRuntime error in 'Probe' at function 'Update'\n"
                                "update failed on purpose\n--- End of Log ---\n");
    }
    EXPECT_EQ(sprite.draws, draws + 1) << "the frame is still drawn";
    CaptureStdout capture;
    EXPECT_TRUE(game.RunFrame(0.01f));
    EXPECT_EQ(capture.Text(), "") << "the next frame runs cleanly";
  }
  space->renderer.sprites.clear();
}

// Start-up with game pads plugged in: these tests start the game themselves, and never start SDL's
// joystick subsystem on their own.
class GamePadStartUpTest : public testing::Test
{
protected:
  void SetUp() override
  {
    if (EngineGlobals::contextExists)
      GTEST_SKIP() << "another test in this process holds the one context";
  }
  void TearDown() override
  {
    if (EngineGlobals::contextExists)
      game.Shutdown();
  }

  static int PlugInPad() { return VirtualPads::AttachUnmapped(); }

  Game game;
};

TEST_F(GamePadStartUpTest, PadsAreFoundWhetherPluggedInBeforeStartUpOrWhileRunning)
{
  struct Case
  {
    const char* name;
    bool beforeStartUp;
  };
  for (const Case& c : {Case{"plugged in before start-up", true}, Case{"plugged in while running", false}})
  {
    SCOPED_TRACE(c.name);
    if (c.beforeStartUp)
    {
      ASSERT_GE(PlugInPad(), 0) << SDL_GetError();
    }
    {
      // Takes in what the start-up prints, which is not under test here.
      CaptureStdout quiet;
      game.StartUp();
      SpaceManager::Clear();
      StateFactory::ResetExists();
    }
    if (!c.beforeStartUp)
    {
      ASSERT_GE(PlugInPad(), 0) << SDL_GetError();
    }
    // One frame has to be enough for the pad to be noticed.
    game.RunFrame(0.01f);
    InputManager* input = InputManager::GetInstance();
    // Exactly one: SDL also announces pads that were there at the start, and such a pad must not
    // be listed twice. In the second round it shows too that the first round's pad is gone.
    EXPECT_EQ(input->joysticks.size(), 1u);
    EXPECT_TRUE(input->joysticksReady);

    game.Shutdown();
    EXPECT_EQ(EngineGlobals::inputManager, nullptr) << "pad handles and held keys do not outlive the game";
  }
}

// The command line chooses the first state. Each case starts the game once, in a process of its own: a
// second start-up in one process can fail to load OpenGL's entry points again.
struct ArgumentsCase
{
  const char* name;
  std::vector<std::string> arguments;
  StateType first;
  // What ReadArguments prints, compared whole; the next field is a text that must turn up while
  // StartUp runs.
  std::string printed;
  std::string printedAtStartUp = "";
};

// GoogleTest finds this function by the type's namespace and shows the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const ArgumentsCase& c, std::ostream* out)
{
  *out << c.name;
}

class GameArgumentsTest : public testing::TestWithParam<ArgumentsCase>
{
protected:
  void SetUp() override
  {
    if (EngineGlobals::contextExists)
      GTEST_SKIP() << "another test in this process holds the one context";
  }

  RecordingStates states{{SplashScreenState, LevelCheatState}};
};

TEST_P(GameArgumentsTest, TheFirstStateFollowsTheArgumentsAndUnknownOnesAreNamed)
{
  const ArgumentsCase& c = GetParam();
  Game game;
  {
    CaptureStdout capture;
    // Before StartUp, which pushes the first state the arguments have chosen.
    game.ReadArguments(c.arguments);
    EXPECT_EQ(capture.Text(), c.printed);
  }
  {
    CaptureStdout capture;
    game.StartUp();
    // Counted and not compared whole, so other start-up output does not matter; an expected
    // message must appear exactly once.
    EXPECT_EQ(Occurrences(capture.Text(), c.printedAtStartUp), c.printedAtStartUp.empty() ? 0u : 1u);
  }
  // A level brings its HUD and opening dialogue above it; the chosen state is the bottom one.
  ASSERT_FALSE(SpaceManager::Spaces().empty());
  EXPECT_EQ(SpaceManager::Spaces().front()->state->type, c.first);
  // This fixture has no TearDown, so the test ends the game itself.
  game.Shutdown();
  StateFactory::ResetExists();
}

// An unknown argument is named and passed over, and those after it still count, as in "--bogus
// --test-level". A path to a missing level prints nothing while the arguments are read; the
// message comes at start-up, which then falls back to the splash screen.
INSTANTIATE_TEST_SUITE_P(
  CommandLines, GameArgumentsTest,
  testing::Values(ArgumentsCase{"None", {}, SplashScreenState, ""},
                  ArgumentsCase{"TestLevel", {"--test-level"}, LevelCheatState, ""},
                  ArgumentsCase{"Unknown", {"--bogus"}, SplashScreenState, "Unknown argument: --bogus\n"},
                  ArgumentsCase{"UnknownThenTestLevel", {"--bogus", "--test-level"}, LevelCheatState,
                                "Unknown argument: --bogus\n"},
                  ArgumentsCase{"LevelPath", {"Resources/levels/Level1.lvl"}, LevelState, ""},
                  ArgumentsCase{"MissingLevelPath", {"Resources/levels/Nowhere.lvl"}, SplashScreenState, "",
                                "The level Resources/levels/Nowhere.lvl could not be loaded; the game starts as "
                                "usual.\n"}),
  [](const testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

// The archetypes' sprite pictures and the first level's tileset decode in the background once the first
// frame is shown, not sooner, where they would compete with the start-up for both cores; then they are there
// for the first level, under the path its tile maps ask by.
TEST_F(GameTest, SpriteAndFirstLevelPicturesDecodeInTheBackgroundAfterTheFirstFrame)
{
  // Waiting first makes the zero below mean something: decoding begun too early would have
  // finished by now and its bytes would be held.
  WaitForBackgroundDecoding();
  EXPECT_EQ(BackgroundHeldBytes(), 0u);
  game.RunFrame(1.0f / 60.0f);
  WaitForBackgroundDecoding();

  const std::vector<std::string> tileset = Level::Pictures(Level::FirstLevelPath);
  ASSERT_EQ(tileset.size(), 1u);
  // Taken before GetTexture, which should use up the decoded picture. At four bytes a pixel, a 64
  // by 32 tileset would lower the held bytes by 8192; a picture decoded afresh, or kept under
  // another path, would leave them unchanged.
  const std::size_t held = BackgroundHeldBytes();
  const Texture* texture = GetTexture(tileset.front());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(held - BackgroundHeldBytes(), static_cast<std::size_t>(texture->width * texture->height) * 4u);
  // The sprites' pictures are still held.
  EXPECT_GT(BackgroundHeldBytes(), 0u);
}
