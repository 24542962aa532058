#include "core/Context.h"
#include "core/EngineGlobals.h"
#include "support/OwnProcess.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// The test opens the one window itself, in a child of a process that holds none.
HULLRUN_OWN_PROCESS();

// A terminal's Ctrl+C or a system shutdown must end the game even though it ignores SDL's quit event.
TEST(ContextSignals, TerminationSignalsStillEndTheProcessOnceTheWindowIsOpen)
{
  if (EngineGlobals::contextExists)
    GTEST_SKIP() << "another test in this process holds the one context";
  for (int signal : {SIGINT, SIGTERM})
  {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
      Context::Init();
      std::raise(signal);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "signal " << signal << " was swallowed";
    if (WIFSIGNALED(status))
    {
      EXPECT_EQ(WTERMSIG(status), signal);
    }
  }
}
