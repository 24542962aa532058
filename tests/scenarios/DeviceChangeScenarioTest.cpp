#include "scenarios/ScenarioFixture.h"

#include "audio/AudioSystem.h"
#include "core/Context.h"
#include "core/InputManager.h"
#include "gameplay/BoatShoot.h"
#include "graphics/Line.h"
#include "graphics/RenderPool.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderWater.h"
#include "graphics/Sprite.h"
#include "status/CharacterHealth.h"
#include "status/GunnerInventory.h"

#include <GL/glew.h>
#include <algorithm>
#include <array>

// Devices come and go while Level1 is being played: pads are pulled and plugged back, the sound device is
// lost, the window is resized, minimised, refocused and sent to full screen and back. Everything goes
// through SDL and the real frame loop.
class DeviceChangeScenario : public ScenarioFixture
{
public:
  // The seats of the two pads.
  static constexpr int Driver = 0;
  static constexpr int Gunner = 1;

protected:
  void SetUp() override
  {
    ScenarioFixture::SetUp();
    if (IsSkipped())
      return;
    level = SpaceManager::PushBack("Resources/levels/Level1.lvl", CameraHeight);
    Step(2);
    boat = Find("Player");
    ASSERT_NE(boat, nullptr);
    gunner = boat->GetComponent<GunnerInventory>();
    ASSERT_NE(gunner, nullptr);
  }

  void TearDown() override
  {
    while (SDL_NumJoysticks() > 0)
      SDL_JoystickDetachVirtual(0);
    ScenarioFixture::TearDown();
  }

  static InputManager& Input() { return *InputManager::GetInstance(); }

  void PlugInPad()
  {
    ASSERT_GE(VirtualPads::AttachUnmapped(), 0) << SDL_GetError();
    Step(1);
  }

  // Pulls out the pad in this seat and runs the frame that finds it gone: the game waits for it.
  void PullOut(int seat)
  {
    const SDL_JoystickID instance = Input().instanceIds.at(seat);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == instance)
        SDL_JoystickDetachVirtual(i);
    Step(1);
    ASSERT_TRUE(StateFactory::StateExists(MenuPauseState)) << "the game waits for the pad";
  }

  // Pulls out the pad in this seat, and goes on from the pause menu that opens for it.
  void Unplug(int seat)
  {
    ASSERT_NO_FATAL_FAILURE(PullOut(seat));
    Tap(SDL_SCANCODE_ESCAPE);
    ASSERT_FALSE(StateFactory::StateExists(MenuPauseState));
  }

  // Pushes the hat of the pad in this seat one way and lets it go, a frame each.
  void PushHat(int seat, Uint8 direction)
  {
    SDL_Joystick* pad = Input().joysticks.at(seat);
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualHat(pad, 0, direction);
    Step(1);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_CENTERED);
    Step(1);
  }

  // What each seat's hat does now: up puts the driver's energy in, right moves the gunner's weapon choice.
  struct Roles
  {
    bool drives;
    bool guns;
  };

  Roles RolesOf(int seat)
  {
    const int freeBefore = EnergyDistribution::freeEnergy;
    const int cursorBefore = gunner->weaponCursor;
    PushHat(seat, SDL_HAT_UP);
    PushHat(seat, SDL_HAT_RIGHT);
    const Roles roles{EnergyDistribution::freeEnergy < freeBefore, gunner->weaponCursor != cursorBefore};
    // Back as it was, so the next look starts from the same place.
    Tap(SDL_SCANCODE_O);
    Tap(SDL_SCANCODE_LEFT);
    return roles;
  }

  Object* boat = nullptr;
  GunnerInventory* gunner = nullptr;
};

struct PadOrderCase
{
  const char* name;
  int pulled;
};

void PrintTo(const PadOrderCase& c, std::ostream* out)
{
  *out << c.name;
}

class PadChangeScenario : public DeviceChangeScenario, public testing::WithParamInterface<PadOrderCase>
{
};

// The pad left plugged in is a pad alone, whichever seat it holds: it drives (the driver's gone, its player
// would otherwise sit in a boat nobody can steer), and its d-pad is the driver's.
TEST_P(PadChangeScenario, APulledPadLeavesTheOtherToDriveAloneAndAReplugTakesTheEmptySeat)
{
  PlugInPad();
  PlugInPad();
  ASSERT_EQ(Input().PadCount(), 2);
  EXPECT_TRUE(RolesOf(Driver).drives);
  EXPECT_TRUE(RolesOf(Gunner).guns);

  const int pulled = GetParam().pulled;
  const int stays = pulled == Driver ? Gunner : Driver;
  Unplug(pulled);
  EXPECT_EQ(Input().PadCount(), 1);
  const Roles remaining = RolesOf(stays);
  EXPECT_TRUE(remaining.drives) << "the pad still plugged in drives";
  EXPECT_FALSE(remaining.guns) << "its d-pad spreads the energy";

  PlugInPad();
  EXPECT_EQ(Input().PadCount(), 2);
  const Roles replugged = RolesOf(pulled);
  EXPECT_EQ(replugged.drives, pulled == Driver) << "the replugged pad takes the seat that was left";
  EXPECT_EQ(replugged.guns, pulled == Gunner);
  EXPECT_EQ(RolesOf(stays).drives, stays == Driver);
  EXPECT_EQ(LevelSpace(), SpaceManager::Spaces().front()) << "the level plays on";
}

INSTANTIATE_TEST_SUITE_P(
  EitherOrder, PadChangeScenario,
  testing::Values(PadOrderCase{"DriverPulled", DeviceChangeScenario::Driver},
                  PadOrderCase{"GunnerPulled", DeviceChangeScenario::Gunner}),
  [](const testing::TestParamInfo<PadOrderCase>& info) { return std::string(info.param.name); });

// The driver's pad gone flat in play: the pad left, the gunner's alone or a spare plugged in as well, answers
// the pause menu that opens for it and steers the boat on, until the driver's pad is plugged back into its
// seat; with a spare, the gunner keeps the guns.
TEST_F(DeviceChangeScenario, ThePadLeftWhenTheDriversGoesWorksThePauseMenuAndDrives)
{
  for (const int plugged : {2, 3})
  {
    SCOPED_TRACE(plugged);
    const std::vector<SDL_Joystick*> seats = PlugInPads(plugged);
    ASSERT_EQ(static_cast<int>(seats.size()), plugged) << SDL_GetError();
    SDL_Joystick* driving = seats.back();
    ASSERT_NO_FATAL_FAILURE(PullOut(Driver));
    PressPadButton(driving, SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(StateFactory::StateExists(MenuPauseState)) << "its B backs out of the menu";
    EXPECT_EQ(Input().AimingPad(), Gunner);

    const glm::vec3 start = boat->transform.position;
    ASSERT_TRUE(VirtualPads::Tilt(driving, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN));
    Step(60);
    VirtualPads::Tilt(driving, SDL_CONTROLLER_AXIS_LEFTY, 0);
    Step(1);
    EXPECT_GT(glm::distance(boat->transform.position, start), 2.0f) << "its stick drives";
    // All pulled out, and the pause that brings left, for the next case.
    pads.reset();
    Step(1);
    Tap(SDL_SCANCODE_ESCAPE);
    ASSERT_FALSE(StateFactory::StateExists(MenuPauseState));
  }
}

TEST_F(DeviceChangeScenario, ALostSoundDeviceIsReplacedAndTheLevelsMusicPlaysOn)
{
  AudioSystem& audio = *EngineGlobals::audioSystem;
  const std::string music = audio.GetLevelMusic("LevelOne");
  ASSERT_TRUE(audio.IsEventPlaying(music));
  const SDL_AudioDeviceID lost = audio.DeviceId();
  ASSERT_NE(lost, 0u);
  SDL_Event removed{};
  removed.adevice.type = SDL_AUDIODEVICEREMOVED;
  removed.adevice.which = lost;
  SDL_PushEvent(&removed);
  Step(2);
  EXPECT_TRUE(audio.IsOn());
  ASSERT_NE(audio.DeviceId(), 0u);
  EXPECT_EQ(SDL_GetAudioDeviceStatus(audio.DeviceId()), SDL_AUDIO_PLAYING) << "a new device took over";
  EXPECT_TRUE(audio.IsEventPlaying(music));
}

// The window as the player sees it: the size the frame is drawn at, and the picture in the four corners.
class WindowChangeScenario : public DeviceChangeScenario
{
protected:
  static void Send(Uint8 change, int width = 0, int height = 0)
  {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    event.window.windowID = SDL_GetWindowID(EngineGlobals::window);
    event.window.data1 = width;
    event.window.data2 = height;
    SDL_PushEvent(&event);
  }

  // Whether every corner of the window shows the sea, not the black the window is cleared to. The frame
  // loop swaps and clears what it drew, so the spaces are drawn once more to be read.
  static bool CornersAreDrawn()
  {
    RenderPool::Render();
    const int w = EngineGlobals::drawableWidth;
    const int h = EngineGlobals::drawableHeight;
    bool drawn = true;
    for (const auto& corner : {std::array<int, 2>{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}})
    {
      std::array<unsigned char, 4> pixel{};
      glReadPixels(corner[0], corner[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
      drawn = drawn && pixel[0] + pixel[1] + pixel[2] > 0;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return drawn;
  }

  static std::array<int, 4> Viewport()
  {
    std::array<int, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
  }

  // Leaves full screen and sets the window's size, stepping until the window system has answered.
  void ResizeTo(int width, int height)
  {
    // The game starts in full screen, where only the screen sets the size.
    if (EngineGlobals::fullscreen)
      Context::ToggleFullscreen();
    SDL_SetWindowSize(EngineGlobals::window, width, height);
    for (int frame = 0; frame < 120 && WindowSize() != std::array<int, 2>{width, height}; ++frame)
    {
      SDL_Delay(5);
      Step(1);
    }
    ASSERT_EQ(WindowSize(), (std::array<int, 2>{width, height}));
    Step(1);
  }

  // The night sea's brightest, its crests' glint: the level's sea is about twice as bright.
  static constexpr int NightSeaAtMost = 100;

  // The brightest channel of any pixel in the top twentieth of the window (above a 16:9 picture in a window
  // of 16:10 or 4:3, which shows more above and below it), as the spaces draw it now.
  static int BrightestAtTheTop()
  {
    RenderPool::Render();
    const int width = EngineGlobals::drawableWidth;
    const int height = EngineGlobals::drawableHeight;
    const int band = height / 20;
    std::vector<unsigned char> top(4 * static_cast<std::size_t>(width) * band);
    glReadPixels(0, height - band, width, band, GL_RGBA, GL_UNSIGNED_BYTE, top.data());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    int brightest = 0;
    for (std::size_t i = 0; i < top.size(); i += 4)
      brightest = std::max({brightest, int{top[i]}, int{top[i + 1]}, int{top[i + 2]}});
    return brightest;
  }

  // The colour the sea is drawn with at its crests now.
  static std::array<float, 4> SeaCrest()
  {
    std::array<float, 4> crest{};
    const ShaderWater& water = *ShaderPool::waterShader;
    glGetUniformfv(water.programId, water.peakColor, crest.data());
    return crest;
  }

  // Steps until the window system has answered a change of size (or has had long enough to), and a few
  // frames more: the driver grows the picture's buffers as frames are shown.
  void StepUntilTheWindowIsNot(const std::array<int, 2>& size)
  {
    for (int frame = 0; frame < 120 && WindowSize() == size; ++frame)
    {
      SDL_Delay(5);
      Step(1);
    }
    Step(5);
  }

  static std::array<int, 2> WindowSize()
  {
    std::array<int, 2> size{};
    SDL_GetWindowSize(EngineGlobals::window, &size[0], &size[1]);
    return size;
  }
};

TEST_F(WindowChangeScenario, AResizedWindowIsFilledAndTheViewportFollows)
{
  ASSERT_TRUE(CornersAreDrawn());
  ResizeTo(800, 600);
  EXPECT_EQ(Viewport(), (std::array<int, 4>{0, 0, 800, 600}));
  EXPECT_FLOAT_EQ(EngineGlobals::aspectRatio, 800.0f / 600.0f);
  EXPECT_TRUE(CornersAreDrawn());
}

// The heads-up display is laid out for a 16:9 window. A 4:3 one must still show all of it, and along its
// bottom edge rather than halfway up the extra height.
TEST_F(WindowChangeScenario, AFourByThreeWindowShowsTheWholeHudAlongItsBottom)
{
  ResizeTo(800, 600);
  Space* hud = nullptr;
  for (Space* space : SpaceManager::Spaces())
    hud = space->state->type == HUDoverlayState ? space : hud;
  ASSERT_NE(hud, nullptr);
  // What the window shows of the HUD's world, by the space's own mapping of the mouse.
  float low[2] = {0.0f, static_cast<float>(EngineGlobals::windowHeight)};
  float high[2] = {static_cast<float>(EngineGlobals::windowWidth), 0.0f};
  hud->ScreenToWorld(low);
  hud->ScreenToWorld(high);
  float bottom = high[1];
  int pictures = 0;
  for (Object* object : hud->state->objects.Objects())
  {
    const Sprite* sprite = object->GetSprite();
    if (!sprite)
      continue;
    ++pictures;
    const glm::vec3& at = object->transform.position;
    const glm::vec3& scale = object->transform.scale;
    const glm::vec2 half(scale.x * sprite->Widening() / 2.0f, scale.y / 2.0f);
    SCOPED_TRACE(object->name);
    EXPECT_GE(at.x - half.x, low[0]);
    EXPECT_LE(at.x + half.x, high[0]);
    EXPECT_GE(at.y - half.y, low[1]);
    EXPECT_LE(at.y + half.y, high[1]);
    bottom = std::min(bottom, at.y - half.y);
  }
  EXPECT_GT(pictures, 40) << "the panels, the gauges and their pips";
  EXPECT_LT(bottom - low[1], 1.0f) << "the lowest gauge sits on the window's bottom edge";
}

// The lose screen's picture fills a 16:9 window. A 4:3 one showed the sunk level's bright blue sea above and
// below it; now the sea runs on there as the picture's own night sea.
TEST_F(WindowChangeScenario, AFourByThreeWindowShowsTheLoseScreenOnANightSeaToItsEdges)
{
  ResizeTo(800, 600);
  boat->GetComponent<CharacterHealth>()->health = 0.0f;
  Step(3);
  ASSERT_TRUE(StateFactory::StateExists(LoseScreenState));
  const int brightest = BrightestAtTheTop();
  EXPECT_LT(brightest, NightSeaAtMost) << "the sea above the picture is the picture's night sea";
  EXPECT_GT(brightest, 0) << "and it is drawn";
}

// The settings and controls pages fill a 16:9 window; in a 16:10 one, opened from the pause menu, the paused
// level, its bright sea and the HUD's gauges showed above and below them. The level's own sea comes back as
// the pause menu does.
TEST_F(WindowChangeScenario, ASixteenByTenWindowShowsThePausedLevelNowhereAroundItsPages)
{
  ResizeTo(800, 500);
  const std::array<float, 4> inPlay = SeaCrest();
  for (const int rowsDown : {2, 3})
  {
    SCOPED_TRACE(rowsDown == 2 ? "Settings" : "Controls");
    Tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
    for (int row = 0; row < rowsDown; ++row)
      Tap(SDL_SCANCODE_DOWN);
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(StateFactory::StateExists(rowsDown == 2 ? SettingsMenuState : ControlsScreenState));
    Step(2);
    const int brightest = BrightestAtTheTop();
    EXPECT_LT(brightest, NightSeaAtMost) << "the page's night sea above it";
    EXPECT_GT(brightest, 0);
    Tap(SDL_SCANCODE_ESCAPE);
    Step(2);
    ASSERT_TRUE(StateFactory::StateExists(MenuPauseState)) << "back on the pause menu";
    EXPECT_EQ(SeaCrest(), inPlay) << "the paused level's own sea again";
    Tap(SDL_SCANCODE_ESCAPE);
    Step(2);
    ASSERT_FALSE(StateFactory::StateExists(MenuPauseState));
  }
}

// The lines that mark the mount's arc were a twentieth of a unit wide, 1.2 of a 720-row window's pixels: their
// soft stripe fell between the pixel rows and they showed as dots.
TEST_F(WindowChangeScenario, TheArcLinesAreAFewPixelsWideAtAnyWindowSize)
{
  const Line* line = boat->GetComponent<BoatShoot>()->arcLines[0]->GetComponent<Line>();
  for (const std::array<int, 2> size : {std::array<int, 2>{1280, 720}, {800, 600}, {1920, 1080}})
  {
    SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
    ResizeTo(size[0], size[1]);
    Step(1);
    const float perPixel = WindowFit::Shown(LevelSpace()->camera, EngineGlobals::aspectRatio).y /
                           static_cast<float>(EngineGlobals::drawableHeight);
    EXPECT_GE(line->thickness / perPixel, 2.5f - 1e-3f);
    EXPECT_LE(line->thickness / perPixel, 3.0f) << "still a thin line";
  }
}

TEST_F(WindowChangeScenario, MinimisedAndRestoredTheLevelPlaysOnAndFillsTheWindow)
{
  const std::array<int, 4> before = Viewport();
  Send(SDL_WINDOWEVENT_MINIMIZED);
  Send(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0);
  Step(10);
  Send(SDL_WINDOWEVENT_RESTORED);
  Send(SDL_WINDOWEVENT_RESIZED, before[2], before[3]);
  Step(1);
  EXPECT_EQ(Viewport(), before);
  EXPECT_GT(EngineGlobals::aspectRatio, 0.0f);
  EXPECT_TRUE(CornersAreDrawn());
  const float x = boat->transform.position.x;
  Key(SDL_SCANCODE_W, true);
  Step(30);
  Key(SDL_SCANCODE_W, false);
  EXPECT_NE(boat->transform.position.x, x) << "the boat still answers";
}

TEST_F(WindowChangeScenario, FullScreenTwiceGivesBackTheWindowAsItWas)
{
  const bool startedFull = EngineGlobals::fullscreen;
  const std::array<int, 2> size = WindowSize();
  const std::array<int, 4> viewport = Viewport();
  Context::ToggleFullscreen();
  StepUntilTheWindowIsNot(size);
  EXPECT_NE(EngineGlobals::fullscreen, startedFull);
  EXPECT_TRUE(CornersAreDrawn());
  const std::array<int, 2> windowed = WindowSize();
  Context::ToggleFullscreen();
  StepUntilTheWindowIsNot(windowed);
  EXPECT_EQ(EngineGlobals::fullscreen, startedFull);
  EXPECT_EQ(WindowSize(), size);
  EXPECT_EQ(Viewport(), viewport);
  EXPECT_TRUE(CornersAreDrawn());
}

// Leaving full screen gave a window of the screen's own size (the size it was first shown at), whose bottom
// a window manager's title bar pushed under the screen's edge: the health gauge and both panels cut off,
// and so at every start after, as the choice is kept.
TEST_F(WindowChangeScenario, LeavingFullScreenGivesA16By9WindowWhollyOnTheScreen)
{
  ASSERT_TRUE(EngineGlobals::fullscreen);
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
  const std::array<int, 2> screen = WindowSize();
  ASSERT_EQ(screen, (std::array<int, 2>{desktop.w, desktop.h})) << "full screen covers the screen";
  Context::ToggleFullscreen();
  StepUntilTheWindowIsNot(screen);
  const std::array<int, 2> size = WindowSize();
  int x = -1;
  int y = -1;
  SDL_GetWindowPosition(EngineGlobals::window, &x, &y);
  EXPECT_LT(size[0], desktop.w);
  EXPECT_LT(size[1], desktop.h);
  EXPECT_NEAR(static_cast<float>(size[0]) / static_cast<float>(size[1]), 16.0f / 9.0f, 0.02f);
  EXPECT_GE(x, 0);
  EXPECT_GE(y, 0);
  EXPECT_LE(x + size[0], desktop.w);
  EXPECT_LE(y + size[1], desktop.h);
  EXPECT_EQ(Viewport(), (std::array<int, 4>{0, 0, size[0], size[1]}));
  EXPECT_TRUE(CornersAreDrawn());
}

// A pad that went flat while the player was in another window: the pause the focus made hid its going from
// the level, and the level played on without it as the window came back.
TEST_F(WindowChangeScenario, APadThatLeftWhileTheWindowWasAwayPausesTheGameAsItComesBack)
{
  PlugInPad();
  ASSERT_EQ(Input().PadCount(), 1);
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  Step(1);
  ASSERT_TRUE(LevelSpace()->paused);
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0) << SDL_GetError();
  Step(10);
  ASSERT_EQ(Input().PadCount(), 0);
  Send(SDL_WINDOWEVENT_FOCUS_GAINED);
  Step(2);
  EXPECT_TRUE(StateFactory::StateExists(MenuPauseState)) << "the game waits for the pad";
  EXPECT_TRUE(LevelSpace()->paused);
}

TEST_F(WindowChangeScenario, FocusLostAndRegainedResumesTheLevelButNotUnderThePauseMenu)
{
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  Step(1);
  EXPECT_TRUE(LevelSpace()->paused);
  const float x = boat->transform.position.x;
  Key(SDL_SCANCODE_W, true);
  Step(30);
  EXPECT_EQ(boat->transform.position.x, x) << "a window without focus holds the game";
  Send(SDL_WINDOWEVENT_FOCUS_GAINED);
  Step(30);
  Key(SDL_SCANCODE_W, false);
  EXPECT_FALSE(LevelSpace()->paused);
  EXPECT_NE(boat->transform.position.x, x);

  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(SpaceManager::Spaces().back()->state->type, MenuPauseState);
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  Step(1);
  Send(SDL_WINDOWEVENT_FOCUS_GAINED);
  Step(1);
  EXPECT_TRUE(LevelSpace()->paused) << "the pause menu still holds the level";
  EXPECT_FALSE(SpaceManager::Spaces().back()->paused) << "the pause menu answers again";
  EXPECT_EQ(SpaceManager::Spaces().back()->state->type, MenuPauseState);
}
