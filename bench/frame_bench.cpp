// The real game's frame: start-up to the first frame, the first load of Level1 after a second on the splash,
// then Level1 with its HUD (and, from five seconds in, its dialogue) while the boat drives on its autopilot
// and fires on its own, stepped at a fixed 1/60 s. Prints the milliseconds per frame (median, p95, p99) with
// every render saving on and with each one off, the settings taking turns in short runs so each sees the
// same play, then the share of each pass of the frame.
//   frame_bench       (run under a virtual display: xvfb-run -a -s "-screen 0 1280x720x24" build/frame_bench)
#include "core/EngineGlobals.h"
#include "core/ExecutableDirectory.h"
#include "core/Game.h"
#include "core/SyntheticInput.h"
#include "graphics/RenderPool.h"
#include "graphics/RendererPool.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/State.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr float FrameTime = 1.0f / 60.0f;
constexpr float CameraHeight = 30.0f;
constexpr int WarmUpFrames = 60;
constexpr int TimedFrames = 600;
constexpr int TimedFramesPerRun = 3;
constexpr int PassFrames = 120;
constexpr int FramesAfterLoad = 30;
constexpr double SplashMilliseconds = 1000.0;
const char* const FirstLevel = "Resources/levels/Level1.lvl";

struct Settings
{
  const char* name;
  RenderPool::Savings savings;
};

RenderPool::Savings Without(bool RenderPool::Savings::*saving)
{
  RenderPool::Savings savings;
  savings.*saving = false;
  return savings;
}

const Settings Compared[] = {
  {"every saving", RenderPool::Savings{}},
  {"water through the frame", Without(&RenderPool::Savings::waterInWindow)},
  {"spaces not trimmed", Without(&RenderPool::Savings::trimSpaces)},
  {"sprites not batched", Without(&RenderPool::Savings::batchSprites)},
  {"tiles not batched", Without(&RenderPool::Savings::batchTiles)},
  {"composite filtered", Without(&RenderPool::Savings::compositeUnfiltered)},
  {"depth test throughout", Without(&RenderPool::Savings::depthTestOutOfOrderOnly)},
  {"no saving", RenderPool::Savings::None()},
};

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double Percentile(std::vector<double> samples, double fraction)
{
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5)];
}

// One frame, finished on the GPU, in milliseconds.
double TimedFrame(Game& game)
{
  const Clock::time_point start = Clock::now();
  game.RunFrame(FrameTime);
  glFinish();
  return Milliseconds(start, Clock::now());
}

void Tap(Game& game, SDL_Scancode key)
{
  SyntheticInput::Key(key, true);
  game.RunFrame(FrameTime);
  SyntheticInput::Key(key, false);
  game.RunFrame(FrameTime);
}

std::string SpaceName(int index)
{
  static const std::map<StateType, std::string> names = {
    {LevelState, "level"}, {HUDoverlayState, "HUD"}, {DialogueOverlayState, "dialogue"}, {MenuPauseState, "pause menu"}};
  const Renderer* renderer = RendererPool::Pairs()[static_cast<std::size_t>(index)].first;
  for (Space* space : SpaceManager::Spaces())
    if (&space->renderer == renderer)
    {
      const auto found = names.find(space->state->type);
      return found != names.end() ? found->second : "state " + std::to_string(space->state->type);
    }
  return "space " + std::to_string(index);
}

// The milliseconds of each pass, summed over the frames, in the order the passes first ran.
struct PassTimes
{
  std::vector<std::string> order;
  std::map<std::string, double> total;
  Clock::time_point mark;

  void Add(const std::string& pass)
  {
    glFinish();
    const Clock::time_point now = Clock::now();
    if (total.find(pass) == total.end())
      order.push_back(pass);
    total[pass] += Milliseconds(mark, now);
    mark = now;
  }
};

PassTimes* passTimes = nullptr;

void PassFinished(const char* pass, int space)
{
  passTimes->Add(space < 0 ? std::string(pass) : SpaceName(space) + " " + pass);
}

void PrintPasses(Game& game)
{
  PassTimes times;
  passTimes = &times;
  RenderPool::passFinished = PassFinished;
  for (int frame = 0; frame < PassFrames; ++frame)
  {
    times.Add("frame start");
    game.RunFrame(FrameTime);
    times.Add("swap and the rest");
  }
  RenderPool::passFinished = nullptr;
  passTimes = nullptr;

  double sum = 0.0;
  for (const std::string& pass : times.order)
    if (pass != "frame start")
      sum += times.total[pass];
  std::printf("passes (every saving, %d frames, glFinish after each; the first also holds the game's update):\n",
              PassFrames);
  for (const std::string& pass : times.order)
    if (pass != "frame start")
      std::printf("  %-32s %6.2f ms  %4.1f%%\n", pass.c_str(), times.total[pass] / PassFrames,
                  100.0 * times.total[pass] / sum);
}
}

int main(int, char**)
{
  ChangeToExecutableDirectory();
  Game game;

  const Clock::time_point launch = Clock::now();
  game.StartUp();
  // The frame's own cost, not the wait for the display that the game asks for.
  SDL_GL_SetSwapInterval(0);
  game.RunFrame(FrameTime);
  glFinish();
  std::printf("start-up to the first frame: %.0f ms (audio driver %s)\n", Milliseconds(launch, Clock::now()),
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none");

  // A player clicks through the splash in a second at the quickest; the pictures decoded in the background
  // meanwhile are ready for the level.
  while (Milliseconds(launch, Clock::now()) < SplashMilliseconds)
    game.RunFrame(FrameTime);

  const Clock::time_point load = Clock::now();
  SpaceManager::RemoveAll();
  SpaceManager::PushBack(FirstLevel, CameraHeight);
  game.RunFrame(FrameTime);
  glFinish();
  const double loadTime = Milliseconds(load, Clock::now());
  double longestAfterLoad = 0.0;
  for (int frame = 0; frame < FramesAfterLoad; ++frame)
    longestAfterLoad = std::max(longestAfterLoad, TimedFrame(game));
  std::printf("first load of Level1 (after %.0f s on the splash) to its first frame: %.0f ms; longest of the next %d "
              "frames: %.1f ms\n",
              SplashMilliseconds / 1000.0, loadTime, FramesAfterLoad, longestAfterLoad);

  // Left Ctrl + A hands the boat to its autopilot and its guns to auto-fire.
  SyntheticInput::Key(SDL_SCANCODE_LCTRL, true);
  game.RunFrame(FrameTime);
  Tap(game, SDL_SCANCODE_A);
  SyntheticInput::Key(SDL_SCANCODE_LCTRL, false);
  for (int frame = 0; frame < WarmUpFrames; ++frame)
    game.RunFrame(FrameTime);

  // The settings take turns in short runs, and the first frame of each run is not timed: a frame after one
  // drawn with other savings may have to clear what that one left.
  const int settingsCount = static_cast<int>(std::size(Compared));
  std::vector<std::vector<double>> times(static_cast<std::size_t>(settingsCount));
  for (int run = 0; run < TimedFrames / TimedFramesPerRun * settingsCount; ++run)
  {
    const int setting = run % settingsCount;
    RenderPool::savings = Compared[setting].savings;
    game.RunFrame(FrameTime);
    for (int frame = 0; frame < TimedFramesPerRun; ++frame)
      times[static_cast<std::size_t>(setting)].push_back(TimedFrame(game));
  }
  RenderPool::savings = RenderPool::Savings{};

  std::printf("frame, %dx%d, %d frames each after %d warm-up frames:\n", EngineGlobals::drawableWidth,
              EngineGlobals::drawableHeight, TimedFrames, WarmUpFrames);
  for (int index = 0; index < settingsCount; ++index)
  {
    const std::vector<double>& samples = times[static_cast<std::size_t>(index)];
    std::printf("  %-32s median %6.2f ms  p95 %6.2f ms  p99 %6.2f ms\n", Compared[index].name,
                Percentile(samples, 0.5), Percentile(samples, 0.95), Percentile(samples, 0.99));
  }
  PrintPasses(game);

  std::printf("spaces at the end:");
  for (Space* space : SpaceManager::Spaces())
    std::printf(" %d", space->state->type);
  std::printf("\n");
  game.Shutdown();
  return 0;
}
