#include "support/OwnProcess.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
// Last: Xlib defines macros (None, Bool, Status) that would clash with the headers above.
#include <X11/Xlib.h>

// The test starts SDL and quits it again, which would end any window the process holds.
HULLRUN_OWN_PROCESS();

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

// The ids of the visible windows named "Hullrun" that belong to the process, as xdotool finds them.
std::vector<unsigned long> GameWindows(pid_t pid)
{
  std::vector<unsigned long> windows;
  const std::string command = "xdotool search --pid " + std::to_string(pid) + " --name '^Hullrun$' 2>/dev/null";
  if (FILE* found = popen(command.c_str(), "r"))
  {
    unsigned long window = 0;
    while (std::fscanf(found, "%lu", &window) == 1)
      windows.push_back(window);
    pclose(found);
  }
  return windows;
}

// Asks the window to close the way a window manager's close button does (WM_DELETE_WINDOW), so the game
// leaves through its own shutdown. libX11 is opened at run time: the test binary does not link it.
bool RequestClose(unsigned long window)
{
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (!x11)
    return false;
  auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto atom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
  auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(x11, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XFlush"));
  auto close = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
  Display* display = open && atom && send && flush && close ? open(nullptr) : nullptr;
  if (!display)
  {
    dlclose(x11);
    return false;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(atom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = send(display, window, False, NoEventMask, &event) != 0;
  flush(display);
  close(display);
  dlclose(x11);
  return sent;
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

// Starts the real game from a foreign working directory under the display the tests run in, with SDL's disk
// audio driver writing the mixed output to a file; expects sound (the first level's music) within the first
// seconds, and a clean exit with status 0 when its window is closed.
TEST(GameEndToEnd, PlaysItsLevelMusicAndExitsCleanlyWhenTheWindowCloses)
{
  if (!std::getenv("DISPLAY"))
    GTEST_SKIP() << "needs a display: run the tests under xvfb-run";
  if (!fs::exists("hullrun") || !fs::exists("Resources/audio/AudioConfig.txt"))
    GTEST_SKIP() << "needs the built game and its content beside the tests";
  if (Shell("command -v xdotool > /dev/null") != 0)
    GTEST_SKIP() << "needs xdotool to find the game's window";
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

  // What the game prints, shown when the test fails.
  const std::string log = output + ".log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The game finds its content beside itself, not in the directory it is started from.
  posix_spawn_file_actions_addchdir_np(&actions, fs::temp_directory_path().c_str());
  // A process group of its own, so that stopping it stops whatever it started too.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::string program = fs::absolute("hullrun").string();
  char* arguments[] = {program.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environmentPointers.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);

  // Generous limits: a sanitizer build on a busy machine takes many seconds to start; a passing run
  // leaves as soon as it hears the music.
  float loudest = 0.0f;
  const Uint32 deadline = SDL_GetTicks() + 30000;
  while (loudest < 0.01f && SDL_GetTicks() < deadline)
  {
    SDL_Delay(250);
    loudest = LoudestWritten(output);
  }

  // Close the window; a game that does not go within ten seconds is stopped for good.
  bool closeSent = false;
  for (unsigned long window : GameWindows(pid))
    closeSent = RequestClose(window) || closeSent;
  int status = 0;
  const bool exited = WaitForExit(pid, 10000, status);
  // The game, if it did not go, and whatever it started (its process group) are stopped for good.
  kill(-pid, SIGKILL);
  if (!exited)
    waitpid(pid, &status, 0);
  std::ifstream logFile(log);
  const std::string printed((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  fs::remove(output);
  fs::remove(log);
  SDL_Quit();
  EXPECT_GE(loudest, 0.01f) << "the game wrote no sound within thirty seconds; it printed:\n" << printed;
  EXPECT_TRUE(closeSent) << "no game window to close";
  EXPECT_TRUE(exited && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not close cleanly";
}
