#pragma once

#include <algorithm>
#include <map>
#include <string>

// Where a test file's tests run. CTest runs every folder of tests/ in one process, its tests that start
// the whole game in a second one, and each test of a file that owns its process alone.
enum class ProcessKind
{
  // The folder's shared process, with one window for its drawing tests (GLContextFixture).
  Folder,
  // The folder's process of whole-game tests: each starts the game and shuts it down again.
  Game,
  // A process for each test: it makes its own windows in ways the others must not see, starts the game
  // in a child, or ends in a signal.
  Own,
};

std::map<std::string, ProcessKind>& ProcessKinds();

// The kind of the source file being compiled (the test file, even when written in a fixture's header);
// a file marked twice keeps the kind that shares the least.
inline bool MarkProcessKind(const char* file, ProcessKind kind)
{
  ProcessKind& marked = ProcessKinds()[file];
  marked = std::max(marked, kind);
  return true;
}

#define HULLRUN_PROCESS_KIND_JOIN(a, b) a##b
#define HULLRUN_PROCESS_KIND_NAME(line) HULLRUN_PROCESS_KIND_JOIN(processKindMark, line)
#define HULLRUN_PROCESS_KIND(kind)                                                                          \
  [[maybe_unused]] static const bool HULLRUN_PROCESS_KIND_NAME(__COUNTER__) = MarkProcessKind(__BASE_FILE__, \
                                                                                              ProcessKind::kind)
#define HULLRUN_OWN_PROCESS() HULLRUN_PROCESS_KIND(Own)
#define HULLRUN_GAME_PROCESS() HULLRUN_PROCESS_KIND(Game)
