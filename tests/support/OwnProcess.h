#pragma once

#include <set>
#include <string>

// The test files whose tests each need a process of their own: they make the one window themselves,
// start the real game, or end in a signal. CTest runs each of their tests alone; every other test runs
// in the shared process of its folder.
std::set<std::string>& OwnProcessFiles();

inline bool MarkOwnProcess(const char* file)
{
  OwnProcessFiles().insert(file);
  return true;
}

#define HULLRUN_OWN_PROCESS_JOIN(a, b) a##b
#define HULLRUN_OWN_PROCESS_NAME(line) HULLRUN_OWN_PROCESS_JOIN(ownsItsProcess, line)
// Marks the source file being compiled (the test file, even when written in a fixture's header).
#define HULLRUN_OWN_PROCESS() \
  [[maybe_unused]] static const bool HULLRUN_OWN_PROCESS_NAME(__COUNTER__) = MarkOwnProcess(__BASE_FILE__)
