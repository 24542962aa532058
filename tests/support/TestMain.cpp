// The test program's entry. Besides gtest's own flags it knows three, which CTest uses to run the suite in
// a few processes instead of one per test:
//   --hullrun_list            prints "folder NAME" for every folder of tests/ that holds shared-process
//                             tests, "game NAME" for every folder that holds whole-game tests, and
//                             "own SUITE.TEST" for every test that needs a process of its own
//   --hullrun_folder=NAME     runs the shared-process tests of tests/NAME/
//   --hullrun_game=NAME       runs the whole-game tests of tests/NAME/
// With --gtest_brief=1 a passing test's standard output is dropped too, so a run shows only its failures,
// each with everything the test printed.
#include "support/OwnProcess.h"
#include "support/QuietPasses.h"

#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace
{
const std::string TestsRoot = HULLRUN_TESTS_ROOT;
const std::string ListFlag = "--hullrun_list";
const std::string FolderFlag = "--hullrun_folder=";
const std::string GameFlag = "--hullrun_game=";

// The folder of tests/ a test's source lies in; "." for a file directly in tests/. With ccache's base_dir
// set the compiler sees relative paths ("../tests/physics/..."), so the path is then read after its last
// "/tests/".
std::string FolderOf(const testing::TestInfo& test)
{
  std::string file = test.file();
  const std::size_t relativeRoot = file.rfind("/tests/");
  if (file.rfind(TestsRoot, 0) == 0)
    file = file.substr(TestsRoot.size());
  else if (relativeRoot != std::string::npos)
    file = file.substr(relativeRoot + 7);
  const std::size_t slash = file.find('/');
  return slash == std::string::npos ? "." : file.substr(0, slash);
}

std::string FullName(const testing::TestInfo& test)
{
  return std::string(test.test_suite_name()) + "." + test.name();
}

ProcessKind KindOf(const testing::TestInfo& test)
{
  const auto found = ProcessKinds().find(test.file());
  return found == ProcessKinds().end() ? ProcessKind::Folder : found->second;
}

template <typename Visit> void ForEachTest(Visit&& visit)
{
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s)
  {
    const testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t)
      visit(*suite.GetTestInfo(t));
  }
}

void List()
{
  std::map<std::string, int> folders;
  std::map<std::string, int> games;
  std::vector<std::string> owners;
  ForEachTest([&](const testing::TestInfo& test) {
    switch (KindOf(test))
    {
    case ProcessKind::Folder: ++folders[FolderOf(test)]; break;
    case ProcessKind::Game: ++games[FolderOf(test)]; break;
    case ProcessKind::Own: owners.push_back(FullName(test)); break;
    }
  });
  for (const auto& folder : folders)
    std::cout << "folder " << folder.first << "\n";
  for (const auto& folder : games)
    std::cout << "game " << folder.first << "\n";
  for (const std::string& owner : owners)
    std::cout << "own " << owner << "\n";
}

// Narrows the run to one folder's tests of one kind, naming each in the filter.
void Keep(const std::string& folder, ProcessKind kind)
{
  std::string filter;
  ForEachTest([&](const testing::TestInfo& test) {
    if (KindOf(test) == kind && FolderOf(test) == folder)
      filter += (filter.empty() ? "" : ":") + FullName(test);
  });
  // An unknown folder runs nothing rather than everything.
  GTEST_FLAG_SET(filter, filter.empty() ? "-*" : filter);
}
}

int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  for (const std::string& argument : arguments)
  {
    if (argument == ListFlag)
    {
      List();
      return 0;
    }
    if (argument.rfind(FolderFlag, 0) == 0)
      Keep(argument.substr(FolderFlag.size()), ProcessKind::Folder);
    if (argument.rfind(GameFlag, 0) == 0)
      Keep(argument.substr(GameFlag.size()), ProcessKind::Game);
  }
  if (GTEST_FLAG_GET(brief))
    testing::UnitTest::GetInstance()->listeners().Append(new QuietPasses);
  return RUN_ALL_TESTS();
}
