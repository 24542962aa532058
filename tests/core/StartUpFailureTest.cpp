#include "support/CaseNames.h"
#include "support/Occurrences.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace
{
struct StartUpCase
{
  const char* name;
  const char* environment;  // given to env(1) before the game
  const char* log;          // everything the game prints; null for any error log of the context
};

class StartUpFailureTest : public testing::TestWithParam<StartUpCase>
{
};

struct Ended
{
  std::string printed;
  int status = -1;
};

// Runs the built game beside the tests with no display and this environment and these arguments.
Ended RunWithoutDisplay(const std::string& environment, const std::string& arguments)
{
  const std::string command =
    "env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " ./hullrun " + arguments + " 2>/dev/null";
  Ended ended;
  FILE* game = popen(command.c_str(), "r");
  if (!game)
    return ended;
  char buffer[256];
  for (std::size_t count = fread(buffer, 1, sizeof buffer, game); count > 0; count = fread(buffer, 1, sizeof buffer, game))
    ended.printed.append(buffer, count);
  ended.status = pclose(game);
  return ended;
}
}

// The game in a process of its own where no window or no OpenGL can be had: it prints the error log and
// exits with a failure status instead of aborting.
TEST_P(StartUpFailureTest, PrintsTheErrorLogAndExitsWithAFailure)
{
  if (!std::filesystem::exists("hullrun"))
    GTEST_SKIP() << "needs the built game beside the tests";
  const auto [printed, status] = RunWithoutDisplay(GetParam().environment, "");
  ASSERT_NE(status, -1) << "the game could not be run";
  if (GetParam().log)
  {
    EXPECT_EQ(printed, GetParam().log);
  }
  else
  {
    EXPECT_EQ(printed.rfind("---- Error Log ----\nRuntime error in 'Context' at function '", 0), 0u) << printed;
    EXPECT_EQ(Occurrences(printed, "\n--- End of Log ---\n"), 1u) << printed;
  }
  ASSERT_TRUE(WIFEXITED(status)) << "the game ended by a signal, " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

INSTANTIATE_TEST_SUITE_P(
  Drivers, StartUpFailureTest,
  testing::Values(
    // SDL's dummy driver makes no OpenGL windows.
    StartUpCase{"NoOpenGLWindow", "SDL_VIDEODRIVER=dummy",
                "---- Error Log ----\nRuntime error in 'Context' at function 'CreateContext'\n"
                "SDL window creation failed.\n--- End of Log ---\n"},
    // The offscreen driver's window has an EGL context, which GLEW's GLX loader cannot start on.
    StartUpCase{"NoGlxContext", "SDL_VIDEODRIVER=offscreen",
                "---- Error Log ----\nRuntime error in 'Context' at function 'Init'\n"
                "glew initialization failed.\n--- End of Log ---\n"},
    // With no display at all, which of the two faults comes depends on the video drivers SDL was built with.
    StartUpCase{"NoDisplay", "", nullptr}),
  CaseNames());

// Asked for its usage, the game prints it and quits without opening a window: with no display at all it
// still succeeds.
TEST(GameUsageTest, HelpPrintsTheUsageAndStartsNothing)
{
  if (!std::filesystem::exists("hullrun"))
    GTEST_SKIP() << "needs the built game beside the tests";
  for (const char* asked : {"--help", "-h"})
  {
    SCOPED_TRACE(asked);
    const auto [printed, status] = RunWithoutDisplay("", asked);
    ASSERT_NE(status, -1) << "the game could not be run";
    EXPECT_EQ(printed.rfind("Usage: hullrun [LEVEL.lvl] [--test-level] [--script FILE]\n", 0), 0u) << printed;
    EXPECT_NE(printed.find("--script FILE  play a recorded input script"), std::string::npos) << printed;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}
