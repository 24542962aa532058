#include "core/Game.h"

#include "audio/AudioSystem.h"
#include "core/Context.h"
#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "core/FramePacer.h"
#include "core/HeapPolicy.h"
#include "core/InputManager.h"
#include "core/ScriptPlayer.h"
#include "core/TunedFrameTime.h"
#include "graphics/GraphicPool.h"
#include "graphics/RenderPool.h"
#include "graphics/ShaderPool.h"
#include "graphics/TextureCache.h"
#include "graphics/WindowPicture.h"
#include "menus/SavedSettings.h"
#include "objects/Archetypes.h"
#include "physics/CollisionTable.h"
#include "screens/SplashScreen.h"
#include "spaces/Level.h"
#include "spaces/LevelFile.h"
#include "spaces/SpaceManager.h"

#include <GL/glew.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <thread>

namespace
{
constexpr float DefaultCameraHeight = 30.0f;
constexpr float LongestFrame = 0.1f;
// The longest update: a boat at full speed moves half a unit in it, a quarter of a tile, and a frame of a
// 60 Hz display, which the millisecond clock often makes 17 ms, is one update.
constexpr float LongestSlice = 0.02f;
// A recorded script replays the same game only if the dice fall the same way too.
constexpr unsigned ScriptSeed = 1;
const char* const TestLevelArgument = "--test-level";
const char* const ScriptArgument = "--script";
const char* const Usage =
  "Usage: hullrun [LEVEL.lvl] [--test-level] [--script FILE]\n"
  "  LEVEL.lvl      start straight in that level (one that can not be loaded is named, and the game starts as usual)\n"
  "  --test-level   start in the test level\n"
  "  --script FILE  play a recorded input script at 60 frames a second, then quit\n"
  "  --help, -h     print this and quit\n";
const char* const LevelExtension = ".lvl";

bool IsLevelPath(const std::string& argument)
{
  const std::string extension = LevelExtension;
  return argument.size() > extension.size() &&
         argument.compare(argument.size() - extension.size(), extension.size(), extension) == 0;
}

// The game works from its own folder, so a level named relative to where the designer started it is
// made absolute first; a path that is not there is left as given, relative to the game's folder.
std::string ResolveFromStartDirectory(const std::string& path)
{
  std::error_code error;
  if (!std::filesystem::exists(path, error))
    return path;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

void ReadClock()
{
  EngineGlobals::ticks = SDL_GetTicks();
  EngineGlobals::deltaMilliseconds = static_cast<int>(EngineGlobals::ticks - EngineGlobals::previousTicks);
  EngineGlobals::previousTicks = EngineGlobals::ticks;
}

template <typename Part> void Guarded(Part&& part)
{
  try
  {
    part();
  }
  catch (const Error& error)
  {
    std::cout << error;
  }
}
}

void Game::ReadArguments(const std::vector<std::string>& arguments)
{
  bool readingScript = false;
  for (const std::string& argument : arguments)
  {
    if (argument == "--help" || argument == "-h")
    {
      std::cout << Usage;
      helpShown = true;
    }
    else if (argument == TestLevelArgument)
      firstState = LevelCheatState;
    else if (readingScript)
    {
      readingScript = false;
      ReadScript(argument);
    }
    else if (argument == ScriptArgument)
      readingScript = true;
    else if (IsLevelPath(argument))
      firstLevelPath = ResolveFromStartDirectory(argument);
    else
      std::cout << "Unknown argument: " << argument << std::endl;
  }
  if (readingScript)
    ReadScript("");
}

void Game::ReadScript(const std::string& path)
{
  try
  {
    script = InputScript::Read(path);
    playsScript = true;
  }
  catch (const Error& error)
  {
    std::cout << error;
    argumentsFailed = true;
  }
}

void Game::CaptureNextFrame(const std::string& path)
{
  pendingPicture = path;
}

void Game::PushFirstSpace()
{
  if (!firstLevelPath.empty())
  {
    std::error_code error;
    Json::Value level;
    if (std::filesystem::is_regular_file(firstLevelPath, error) && LevelFile(firstLevelPath).Load(level))
    {
      SpaceManager::PushBack(firstLevelPath, DefaultCameraHeight);
      return;
    }
    std::cout << "The level " << firstLevelPath << " could not be loaded; the game starts as usual." << std::endl;
  }
  SpaceManager::PushBack(firstState, DefaultCameraHeight);
}

void Game::StartUp()
{
  KeepFreedMemory();
  picturesQueued = false;
  std::srand(playsScript ? ScriptSeed : static_cast<unsigned>(std::time(nullptr)));
  // Opening the window is mostly loading the graphics driver, on one core; the archetypes' files and
  // pictures are read on another meanwhile, with the splash's logos, so its first frame has them ready.
  ReadArchetypesAhead(firstState == SplashScreenState ? SplashScreen::LogoArchetypes() : std::vector<std::string>{});
  Context::Init();
  // Pads plugged in before start-up send no "device added" event: they are opened here, and doing so
  // starts the joystick subsystem that reports the pads plugged in later.
  InputManager::GetInstance()->SetUpJoysticks();
  StartGraphics();
  LoadCollisionTables();
  LoadArchetypes();
  // Shutdown releases it; a second start-up with no shutdown between keeps the one it has.
  if (!EngineGlobals::audioSystem)
    EngineGlobals::audioSystem = new AudioSystem;
  EngineGlobals::audioSystem->LoadAudioConfig();
  // The player's volumes and window mode from the last run.
  SavedSettings::Restore();
  PushFirstSpace();
}

bool Game::RunFrame()
{
  ReadClock();
  // After a stall (a level load, a dragged window) the game runs slow for a frame rather than moving
  // bodies through walls in one step.
  return Step(std::min(static_cast<float>(EngineGlobals::deltaMilliseconds) / 1000.0f, LongestFrame));
}

bool Game::RunFrame(float fixedDt)
{
  ReadClock();
  return Step(fixedDt);
}

bool Game::Step(float dt)
{
  EngineGlobals::dt = dt;
  EngineGlobals::totalTime += dt;

  // A fault in one part of the frame is printed and costs only that part: the rest of the frame runs.
  Guarded([] { InputManager::GetInstance()->Update(); });
  bool running = true;
  // A long frame plays as equal slices, each with its own collision pass: in the tenth of a second after a
  // stall, or a frame at 20 frames a second, a boat at full speed would otherwise go past the middle of a
  // tile in one step and be pushed out on the far side of the land.
  const int slices = std::max(1, static_cast<int>(std::ceil((dt - FrameSumRounding) / LongestSlice)));
  EngineGlobals::dt = dt / static_cast<float>(slices);
  for (int slice = 0; slice < slices && running; ++slice)
  {
    Guarded([] { SpaceManager::ProcessRemovals(); });
    Guarded([&running] { running = SpaceManager::UpdateAll(); });
  }
  // The frame's drawing (the particles move as they are drawn) and the sound take the frame whole.
  EngineGlobals::dt = dt;
  Guarded([] {
    if (EngineGlobals::audioSystem)
      EngineGlobals::audioSystem->Update();
  });
  Guarded([] { RenderPool::Render(); });
  if (!pendingPicture.empty())
  {
    Guarded([this] { SaveWindowPicture(pendingPicture); });
    pendingPicture.clear();
  }

  // No clear after the swap: the opaque water covers the whole window first thing every frame.
  SDL_GL_SwapWindow(EngineGlobals::window);
  // The splash and the menus that follow the first frame leave time to have the first level's pictures
  // ready: every new game starts there. Its tileset goes first, as it alone is sure to be shown there; then
  // the sprites' pictures. Started sooner, the decoding competes with the start-up for both cores.
  if (!picturesQueued)
  {
    picturesQueued = true;
    DecodeInBackground(Level::Pictures(Level::FirstLevelPath));
    DecodeInBackground(SpritePictures());
  }
  return running;
}

void Game::StartGraphics()
{
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GraphicPool::Initialize();
  ShaderPool::Initialize();
  RenderPool::Initialize();
}

void Game::StopGraphics()
{
  RenderPool::Shutdown();
  PurgeTextures();
  ShaderPool::Purge();
  GraphicPool::Purge();
}

void Game::Shutdown()
{
  SpaceManager::Clear();
  // A game started again in the same process begins as a new one does: no key held, nothing playing.
  if (EngineGlobals::inputManager)
    EngineGlobals::inputManager->CloseJoysticks();
  delete EngineGlobals::inputManager;
  EngineGlobals::inputManager = nullptr;
  delete EngineGlobals::audioSystem;
  EngineGlobals::audioSystem = nullptr;
  StopGraphics();
  Context::Shutdown();
}

int Game::Run()
{
  if (argumentsFailed)
    return 1;
  if (helpShown)
    return 0;
  StartUp();
  if (playsScript)
    ScriptPlayer().Play(*this, script);
  else
  {
    FramePacer pacer(Context::SwapWaitsForDisplay() ? 0.0 : 1.0 / Context::RefreshRate());
    bool running = true;
    while (!EngineGlobals::quit && running)
    {
      running = RunFrame();
      const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      std::this_thread::sleep_for(std::chrono::duration<double>(pacer.WaitAt(now)));
    }
  }
  Shutdown();
  return 0;
}
