/*
 * Points descriptor 1 at a scratch file when a test starts, restores it when the test ends, and
 * copies the file out on failure. The signal handler makes the same copy through the saved
 * descriptor.
 */
#include "support/QuietPasses.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

namespace
{
void Flush()
{
  std::cout.flush();
  std::fflush(stdout);
}
}

QuietPasses* QuietPasses::current = nullptr;

QuietPasses::QuietPasses()
{
  std::FILE* file = std::tmpfile();
  // The duplicate keeps the unnamed file open past fclose; -1 leaves output unredirected.
  scratch = file ? dup(fileno(file)) : -1;
  if (file)
    std::fclose(file);
  current = this;
  for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    std::signal(signal, Crashed);
}

void QuietPasses::OnTestStart(const testing::TestInfo& test)
{
  if (scratch < 0)
    return;
  std::snprintf(running, sizeof running, "[  CRASHED ] %s.%s\n", test.test_suite_name(), test.name());
  // Text still buffered from before the test would otherwise land in the scratch file.
  Flush();
  if (ftruncate(scratch, 0) != 0 || lseek(scratch, 0, SEEK_SET) != 0)
    return;
  saved = dup(STDOUT_FILENO);
  dup2(scratch, STDOUT_FILENO);
}

void QuietPasses::OnTestEnd(const testing::TestInfo& test)
{
  if (saved < 0)
    return;
  Flush();
  dup2(saved, STDOUT_FILENO);
  close(saved);
  saved = -1;
  if (test.result()->Failed())
    PassOn(STDOUT_FILENO);
}

void QuietPasses::PassOn(int target) const
{
  // Duplicated descriptors share one offset, which the test's writes left at the end.
  lseek(scratch, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t count = read(scratch, buffer, sizeof buffer); count > 0; count = read(scratch, buffer, sizeof buffer))
    if (write(target, buffer, static_cast<std::size_t>(count)) < 0)
      return;
}

void QuietPasses::Crashed(int signal)
{
  if (current && current->saved >= 0)
  {
    std::fflush(stdout);
    current->PassOn(current->saved);
    if (write(current->saved, current->running, std::strlen(current->running)) < 0)
      std::_Exit(1);
  }
  // With the default action restored, the raised signal still ends the process.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
