// The test program's entry. Besides gtest's own flags it knows three, which CTest uses to run the suite in
// a few processes instead of one per test:
//   --hullrun_list            prints "folder NAME" for every folder of tests/ that holds shared-process
//                             tests, "game NAME" for every folder that holds whole-game tests, and
//                             "own SUITE.TEST" for every test that needs a process of its own
//   --hullrun_folder=NAME     runs the shared-process tests of tests/NAME/
//   --hullrun_game=NAME       runs the whole-game tests of tests/NAME/
// With --gtest_brief=1 a passing test's standard output is dropped too, so a run shows only its failures,
// each with everything the test printed.
// A window takes the input focus of its display, which pauses the spaces of any other game shown there, so
// test processes on one display take turns. CTest can give each process of a parallel run a display of its
// own (the resource "displays", which scripts/test.sh offers); a process then runs on it.
#include "support/OwnProcess.h"
#include "support/QuietPasses.h"

#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <string>
#include <sys/file.h>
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

// CTest names the kind of display it gave (CTEST_RESOURCE_GROUP_0, "displays" or "small_displays"), and the
// display under that kind's name in capitals, as "id:NUMBER,slots:1".
void UseGivenDisplay()
{
  const char* kind = std::getenv("CTEST_RESOURCE_GROUP_0");
  if (!kind)
    return;
  std::string variable = std::string("CTEST_RESOURCE_GROUP_0_") + kind;
  for (char& c : variable)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* given = std::getenv(variable.c_str());
  const std::string text = given ? given : "";
  const std::size_t id = text.find("id:");
  if (id == std::string::npos)
    return;
  const std::string number = text.substr(id + 3, text.find(',', id) - id - 3);
  setenv("DISPLAY", (":" + number).c_str(), 1);
}

// Waits until no other test process uses this display, and holds it until this one ends.
void TakeTurnOnTheDisplay()
{
  const char* display = std::getenv("DISPLAY");
  if (!display)
    return;
  std::string name = display;
  for (char& c : name)
    c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const std::string lock = (std::filesystem::temp_directory_path() / ("hullrun-tests-display" + name + ".lock")).string();
  const int descriptor = open(lock.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (descriptor >= 0)
    flock(descriptor, LOCK_EX);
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
  UseGivenDisplay();
  TakeTurnOnTheDisplay();
  if (GTEST_FLAG_GET(brief))
    testing::UnitTest::GetInstance()->listeners().Append(new QuietPasses);
  return RUN_ALL_TESTS();
}
