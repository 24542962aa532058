#include "objects/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

// The one reader of outside files: data files, pictures and sounds named by data files go through it, so a
// file name in a level or a bank can not make the game read a device for ever or a huge file whole.
namespace
{
std::string WriteFile(const std::string& name, std::size_t bytes)
{
  const std::filesystem::path folder =
    std::filesystem::temp_directory_path() / ("hullrun_files_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / name).string();
  std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
  return path;
}
}

struct ReadCase
{
  const char* name;
  std::string path;
  bool read;
};

inline void PrintTo(const ReadCase& c, std::ostream* os)
{
  *os << c.name;
}

class ReadFileBytesTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadFileBytesTest, ReadsOnlyPlainFilesUpToTheLimit)
{
  const ReadCase& c = GetParam();
  std::string bytes;
  EXPECT_EQ(ReadFileBytes(c.path, 10, bytes), c.read);
  if (c.read)
  {
    EXPECT_EQ(bytes, std::string(10, 'x'));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ReadFileBytesTest,
                         testing::Values(ReadCase{"AtTheLimit", WriteFile("ten", 10), true},
                                         ReadCase{"OneByteMore", WriteFile("eleven", 11), false},
                                         ReadCase{"Device", "/dev/zero", false},
                                         ReadCase{"Folder", std::filesystem::temp_directory_path().string(), false},
                                         ReadCase{"Missing", "/no/such/file", false}),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });
