// A long play: Level1 reloaded ten times with what every registry holds after each, then the game from
// its main menu with the boat's own autopilot and auto-fire (Left Ctrl + A) for MINUTES minutes of the real
// clock, restarting after every death and after the credits. Once a minute it prints the resident memory
// and the frame times; the last line compares the last minute's memory with the first's.
//   soak [MINUTES]      (scripts/soak.sh runs it under a virtual display)

#include "core/EngineGlobals.h"
#include "core/ExecutableDirectory.h"
#include "core/Game.h"
#include "core/SyntheticInput.h"
#include "graphics/Sprite.h"
#include "graphics/TextureCache.h"
#include "objects/ObjectManager.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/State.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace
{
constexpr float CameraHeight = 30.0f;
constexpr int Reloads = 10;
constexpr int FramesAfterReload = 30;
constexpr Uint32 Minute = 60000;
// How often the player looks at the screen to restart after a death or the credits.
constexpr Uint32 LookInterval = 2000;
constexpr double MemoryGrowthAllowed = 1.1;
// The play's frames, from the main menu on, that must have a level under them: the rest are menus, the
// screens after a death or the last level, and the fades between.
constexpr double LeastShareInALevel = 0.5;
const char* const FirstLevel = "Resources/levels/Level1.lvl";

double ResidentMegabytes()
{
  long pages = 0;
  long resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
  {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
      resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void PrintRegistries(int reload)
{
  std::size_t objects = 0;
  for (Space* space : SpaceManager::Spaces())
    objects += space->state->objects.Objects().size();
  std::cout << "reload " << reload << ": spaces " << SpaceManager::Spaces().size() << ", objects " << objects
            << ", sprites " << Sprite::LiveCount() << ", textures " << CachedTextureCount() << ", resident "
            << ResidentMegabytes() << " MB" << std::endl;
}

StateType Bottom()
{
  const auto& spaces = SpaceManager::Spaces();
  return spaces.empty() ? StateTypeCount : spaces.front()->state->type;
}

StateType Top()
{
  const auto& spaces = SpaceManager::Spaces();
  return spaces.empty() ? StateTypeCount : spaces.back()->state->type;
}

class Soak
{
public:
  bool Frame()
  {
    const Uint64 start = SDL_GetPerformanceCounter();
    const bool running = game.RunFrame();
    ++framesPlayed;
    framesInALevel += Bottom() == LevelState ? 1 : 0;
    frameTimes.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency()));
    return running && !EngineGlobals::quit;
  }

  bool Tap(SDL_Scancode key)
  {
    SyntheticInput::Key(key, true);
    const bool running = Frame() && Frame();
    SyntheticInput::Key(key, false);
    return running && Frame();
  }

  bool Frames(int count)
  {
    for (int frame = 0; frame < count; ++frame)
      if (!Frame())
        return false;
    return true;
  }

  void ReloadTheFirstLevel()
  {
    for (int reload = 1; reload <= Reloads; ++reload)
    {
      SpaceManager::RemoveAll();
      SpaceManager::PushBack(FirstLevel, CameraHeight);
      Frames(FramesAfterReload);
      PrintRegistries(reload);
    }
  }

  // The main menu's first option starts Level1; Left Ctrl + A there hands the boat to its autopilot.
  bool StartFromTheMainMenu()
  {
    SpaceManager::RemoveAll();
    SpaceManager::PushBack(MenuMainState, CameraHeight);
    if (!Frames(30) || !Tap(SDL_SCANCODE_RETURN))
      return false;
    for (int frame = 0; frame < 600 && Bottom() != LevelState; ++frame)
      if (!Frame())
        return false;
    if (!Frames(60))
      return false;
    SyntheticInput::Key(SDL_SCANCODE_LCTRL, true);
    const bool running = Frame() && Tap(SDL_SCANCODE_A);
    SyntheticInput::Key(SDL_SCANCODE_LCTRL, false);
    return running && Frame();
  }

  // A death shows the lose screen, which Return leaves for the same level; the credits lead back to the
  // main menu, whose Return starts the game again.
  bool LookAtTheScreen()
  {
    if (Top() == LoseScreenState || Bottom() == EndCreditsScreenState || Bottom() == CreditsScreenState)
    {
      ++restarts;
      return Tap(SDL_SCANCODE_RETURN);
    }
    if (Bottom() == MenuMainState)
      return Tap(SDL_SCANCODE_RETURN);
    return true;
  }

  void Report(int minute)
  {
    std::vector<double> times = frameTimes;
    frameTimes.clear();
    std::sort(times.begin(), times.end());
    const auto at = [&times](double share) {
      return times.empty() ? 0.0 : times[std::min(times.size() - 1, static_cast<std::size_t>(share * times.size()))];
    };
    const double resident = ResidentMegabytes();
    if (minute == 1)
      firstMinuteResident = resident;
    lastResident = resident;
    std::cout << "minute " << minute << ": resident " << resident << " MB, " << times.size() << " frames, median "
              << at(0.5) << " ms, p99 " << at(0.99) << " ms, restarts " << restarts << std::endl;
  }

  int Play(int minutes)
  {
    game.StartUp();
    ReloadTheFirstLevel();
    frameTimes.clear();
    framesPlayed = framesInALevel = 0;
    bool running = StartFromTheMainMenu();
    const Uint32 start = SDL_GetTicks();
    Uint32 nextLook = start + LookInterval;
    int minute = 1;
    while (running && minute <= minutes)
    {
      running = Frame();
      const Uint32 now = SDL_GetTicks();
      if (running && now >= nextLook)
      {
        running = LookAtTheScreen();
        nextLook = now + LookInterval;
      }
      if (now - start >= static_cast<Uint32>(minute) * Minute)
        Report(minute++);
    }
    game.Shutdown();
    const bool finished = minute > minutes;
    const bool memoryHeld = lastResident <= MemoryGrowthAllowed * firstMinuteResident;
    // A soak that never left the menus (a key that went to the wrong row) would pass on an idle screen.
    const double inALevel = framesPlayed > 0 ? static_cast<double>(framesInALevel) / framesPlayed : 0.0;
    const bool played = inALevel >= LeastShareInALevel;
    const bool passed = finished && memoryHeld && played;
    std::cout << "verdict: " << (passed ? "PASS" : "FAIL") << " (played " << minute - 1 << " of " << minutes
              << " minutes, " << static_cast<int>(100.0 * inALevel) << "% of the frames in a level; resident "
              << lastResident << " MB after the last minute, " << firstMinuteResident << " MB after the first)"
              << std::endl;
    return passed ? 0 : 1;
  }

private:
  Game game;
  std::vector<double> frameTimes;
  int restarts = 0;
  long framesPlayed = 0;
  long framesInALevel = 0;
  double firstMinuteResident = 0.0;
  double lastResident = 0.0;
};
}

int main(int argc, char** argv)
{
  const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  ChangeToExecutableDirectory();
  return Soak().Play(minutes);
}
