#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
namespace fs = std::filesystem;

// The loudest sample the disk driver has written so far (stereo float, as the game opens its device).
float LoudestWritten(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  std::vector<float> samples(4096);
  float loudest = 0.0f;
  while (file.read(reinterpret_cast<char*>(samples.data()), samples.size() * sizeof(float)) || file.gcount() > 0)
  {
    const std::size_t count = static_cast<std::size_t>(file.gcount()) / sizeof(float);
    for (std::size_t i = 0; i < count; ++i)
      if (std::isfinite(samples[i]))
        loudest = std::max(loudest, std::fabs(samples[i]));
  }
  return loudest;
}

int Shell(const std::string& command)
{
  return std::system(command.c_str());
}

bool WaitForExit(pid_t pid, Uint32 milliseconds, int& status)
{
  const Uint32 deadline = SDL_GetTicks() + milliseconds;
  while (SDL_GetTicks() < deadline)
  {
    if (waitpid(pid, &status, WNOHANG) == pid)
      return true;
    SDL_Delay(50);
  }
  return false;
}
}

// Starts the real game under the display the tests run in, with SDL's disk audio driver writing the mixed
// output to a file, and expects sound (the first level's music) within the first seconds.
TEST(GameAudioEndToEnd, TheRunningGameWritesItsLevelMusic)
{
  if (!std::getenv("DISPLAY"))
    GTEST_SKIP() << "needs a display: run the tests under xvfb-run";
  if (!fs::exists("hullrun") || !fs::exists("Resources/audio/AudioConfig.txt"))
    GTEST_SKIP() << "needs the built game and its content beside the tests";
  if (Shell("command -v xdotool > /dev/null") != 0)
    GTEST_SKIP() << "needs xdotool to close the game's window";
  SDL_Init(SDL_INIT_TIMER);

  const std::string output = (fs::temp_directory_path() / ("hullrun-disk-audio-" + std::to_string(getpid()))).string();
  std::vector<std::string> environment{"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + output};
  for (char** entry = environ; *entry; ++entry)
  {
    const std::string variable = *entry;
    if (variable.rfind("SDL_AUDIODRIVER=", 0) != 0 && variable.rfind("SDL_DISKAUDIOFILE=", 0) != 0)
      environment.push_back(variable);
  }
  std::vector<char*> environmentPointers;
  for (std::string& variable : environment)
    environmentPointers.push_back(variable.data());
  environmentPointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "./hullrun";
  char* arguments[] = {program, nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, arguments, environmentPointers.data()), 0);
  posix_spawn_file_actions_destroy(&actions);

  float loudest = 0.0f;
  const Uint32 deadline = SDL_GetTicks() + 10000;
  while (loudest < 0.01f && SDL_GetTicks() < deadline)
  {
    SDL_Delay(250);
    loudest = LoudestWritten(output);
  }

  // Close the window; a game that does not go within three seconds is stopped for good.
  Shell("xdotool search --pid " + std::to_string(pid) + " --name '^Hullrun$' windowclose > /dev/null 2>&1");
  int status = 0;
  if (!WaitForExit(pid, 3000, status))
  {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  fs::remove(output);
  SDL_Quit();
  EXPECT_GE(loudest, 0.01f) << "the game wrote no sound within ten seconds";
}
