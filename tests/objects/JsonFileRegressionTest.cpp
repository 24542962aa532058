#include "objects/JsonFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

// The one reader of outside files: data files, pictures and sounds named by data files go through it, so a
// file name in a level or a bank can not make the game read a device for ever or a huge file whole.
struct ReadCase
{
  const char* name;
  std::size_t bytes;  // written to a file of the test's own when path is null
  const char* path;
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
  std::string path = c.path ? c.path : "";
  if (!c.path)
  {
    path = testing::TempDir() + "hullrun_read_" + c.name;
    std::ofstream(path, std::ios::binary) << std::string(c.bytes, 'x');
  }
  std::string bytes;
  EXPECT_EQ(ReadFileBytes(path, 10, bytes), c.read);
  if (c.read)
  {
    EXPECT_EQ(bytes, std::string(c.bytes, 'x'));
  }
  if (!c.path)
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadFileBytesTest,
                         testing::Values(ReadCase{"AtTheLimit", 10, nullptr, true},
                                         ReadCase{"OneByteMore", 11, nullptr, false},
                                         ReadCase{"Device", 0, "/dev/zero", false},
                                         ReadCase{"Folder", 0, "/tmp", false},
                                         ReadCase{"Missing", 0, "/no/such/file", false}),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Saved by an editor that marks its UTF-8 files, a level or an archetype was refused as a syntax error at
// its first character, and its objects vanished.
TEST(ReadJsonFileTest, AFileThatBeginsWithAByteOrderMarkIsRead)
{
  const std::string path = testing::TempDir() + "hullrun_marked.json";
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF{\"buoy\": {\"Transform\": {\"scaleX\": 2}}}";
  Json::Value root;
  EXPECT_TRUE(ReadJsonFile(path, root));
  EXPECT_EQ(root["buoy"]["Transform"]["scaleX"].asInt(), 2);
  std::filesystem::remove(path);
}
