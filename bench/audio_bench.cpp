// What the game's sound costs the main thread and memory, with SDL's dummy driver: loads the banks, starts
// Level1's music as its music object does (the ambience and the song, handed to the mixer), then plays
// every other event once. Prints the time of the call that starts the music, the longest main-thread call,
// the decoded audio held and the growth of the process's resident memory, with long sounds streamed as the
// game does and, for comparison, with every sound decoded whole. The two are measured in turn, five times
// each, and the medians printed, so a busy machine weighs on both alike.
//   audio_bench       (run from the build directory, beside Resources/)
#include "audio/AudioBank.h"
#include "audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <malloc.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

const char* const Ambience = "event:/Music/Ambience";
const char* const LevelOneSong = "event:/Music/LevelOneBGM";
// Long enough for the streams' decoders to fill their rings after the last start.
constexpr Uint32 SettleMilliseconds = 1000;
constexpr int Rounds = 5;

struct Figures
{
  double musicStart = 0.0;
  double longestCall = 0.0;
  std::string longestCallName;
  double decodedMegabytes = 0.0;
  double residentMegabytes = 0.0;
  std::string driver;
};

double Milliseconds(const std::function<void()>& call)
{
  const Clock::time_point start = Clock::now();
  call();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ResidentMegabytes()
{
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::vector<std::string> EventPaths()
{
  std::vector<std::string> paths;
  std::ifstream list("Resources/audio/AudioConfig.txt");
  std::string line;
  while (std::getline(list, line))
  {
    AudioBank bank;
    bank.Load("Resources/audio/" + line);
    for (const AudioEventDescription& event : bank.events)
      paths.push_back(event.path);
  }
  return paths;
}

bool Measure(double streamAboveSeconds, const std::vector<std::string>& paths, Figures& figures)
{
  // What an earlier run freed goes back to the system first, so the growth is this run's.
  malloc_trim(0);
  const double residentBefore = ResidentMegabytes();
  AudioSystem audio(streamAboveSeconds);
  if (!audio.IsOn())
    return false;
  figures.driver = SDL_GetCurrentAudioDriver();
  audio.LoadAudioConfig();
  audio.Update();

  figures.musicStart = Milliseconds([&] {
    audio.PlayEvent(Ambience);
    audio.PlayEvent(LevelOneSong);
    audio.Update();
  });
  figures.longestCall = figures.musicStart;
  figures.longestCallName = "starting Level1's music";
  auto time = [&](const std::string& name, const std::function<void()>& call) {
    const double taken = Milliseconds(call);
    if (taken > figures.longestCall)
    {
      figures.longestCall = taken;
      figures.longestCallName = name;
    }
  };
  for (const std::string& path : paths)
  {
    time("PlayEvent(\"" + path + "\")", [&] { audio.PlayEvent(path); });
    time("Update()", [&] { audio.Update(); });
  }
  SDL_Delay(SettleMilliseconds);
  figures.decodedMegabytes = static_cast<double>(audio.DecodedBytes()) / (1024.0 * 1024.0);
  figures.residentMegabytes = ResidentMegabytes() - residentBefore;
  return true;
}

// The run whose figure is the median, for each figure.
Figures Median(std::vector<Figures> runs)
{
  Figures median;
  auto middle = [&](auto member) {
    std::sort(runs.begin(), runs.end(), [&](const Figures& a, const Figures& b) { return a.*member < b.*member; });
    return runs[runs.size() / 2];
  };
  median.musicStart = middle(&Figures::musicStart).musicStart;
  const Figures longest = middle(&Figures::longestCall);
  median.longestCall = longest.longestCall;
  median.longestCallName = longest.longestCallName;
  median.decodedMegabytes = middle(&Figures::decodedMegabytes).decodedMegabytes;
  median.residentMegabytes = middle(&Figures::residentMegabytes).residentMegabytes;
  return median;
}

void Print(const char* name, const Figures& figures)
{
  std::printf("%-32s %10.1f ms %10.1f ms %10.1f MB %10.1f MB   (longest: %s)\n", name, figures.musicStart,
              figures.longestCall, figures.decodedMegabytes, figures.residentMegabytes,
              figures.longestCallName.c_str());
}
}

int main()
{
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The banks' progress lines are not figures.
  std::ostringstream sink;
  std::streambuf* console = std::cout.rdbuf(sink.rdbuf());
  const std::vector<std::string> paths = EventPaths();
  std::vector<Figures> streamed(Rounds);
  std::vector<Figures> whole(Rounds);
  bool measured = true;
  for (int round = 0; round < Rounds && measured; ++round)
    measured = Measure(SoundCache::StreamAboveSeconds, paths, streamed[round]) &&
               Measure(std::numeric_limits<double>::infinity(), paths, whole[round]);
  std::cout.rdbuf(console);
  if (!measured)
  {
    std::printf("no sound device opened\n");
    return 1;
  }
  std::printf("%zu events played once each (audio driver %s), medians of %d rounds\n", paths.size(),
              streamed[0].driver.c_str(), Rounds);
  std::printf("%-32s %13s %13s %13s %13s\n", "", "Level1 music", "longest call", "decoded held", "resident +");
  Print("long sounds streamed (the game)", Median(streamed));
  Print("every sound decoded whole", Median(whole));
  return 0;
}
