/*
 * Writes and reads settings files in a scratch folder and checks the settings that come back along
 * with the exact complaints printed. Faults fall into two kinds: a file that can not be used as a
 * whole gives all the defaults, while a single bad value costs only that setting. A missing file
 * is no fault and prints nothing. Each test has a folder of its own, so no file is left over from
 * another.
 */
#include "menus/SettingsFile.h"
#include "menus/ScratchFolder.h"
#include "support/CaptureStdout.h"
#include "support/Occurrences.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{
// The stream is a temporary that closes at the end of the statement, so the text is on file before
// the caller reads it. Binary mode keeps line ends as given.
void WriteText(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}

// Compares field by field, so a failure names the setting. Volumes must match exactly, and a new
// field of PlayerSettings goes unchecked until it is added here.
void ExpectSame(const PlayerSettings& actual, const PlayerSettings& expected)
{
  EXPECT_EQ(actual.masterVolume, expected.masterVolume);
  EXPECT_EQ(actual.musicVolume, expected.musicVolume);
  EXPECT_EQ(actual.effectsVolume, expected.effectsVolume);
  EXPECT_EQ(actual.fullscreen, expected.fullscreen);
}
}

class SettingsFileTest : public testing::Test
{
protected:
  ScratchFolder folder;
  // Built from the folder's path, so it must stay declared after the folder: members are set up in
  // the order of their declaration.
  const std::string path = folder.path + "settings.json";
};

TEST_F(SettingsFileTest, WhatIsWrittenIsReadBack)
{
  // Every value differs from its default, so a setting that was not written or not read would
  // show.
  const PlayerSettings chosen{0.25f, 0.5f, 0.75f, false};
  CaptureStdout output;
  ASSERT_TRUE(SettingsFile::Write(path, chosen));
  ExpectSame(SettingsFile::Read(path), chosen);
  EXPECT_EQ(output.Text(), "");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "the temporary file became the settings file";
}

TEST_F(SettingsFileTest, AWriteThatFailsLeavesTheOldFileWhole)
{
  const PlayerSettings old{0.1f, 0.2f, 0.3f, true};
  ASSERT_TRUE(SettingsFile::Write(path, old));
  // Something in the way of the temporary file: the write can not even start.
  std::filesystem::create_directory(path + ".tmp");
  CaptureStdout output;
  // All four values differ from the old ones, so even a partly replaced file would be noticed.
  EXPECT_FALSE(SettingsFile::Write(path, PlayerSettings{0.9f, 0.9f, 0.9f, false}));
  EXPECT_EQ(Occurrences(output.Text(), "Settings file " + path + ": could not be written"), 1u) << output.Text();
  EXPECT_EQ(Occurrences(output.Text(), "\n"), 1u);
  ExpectSame(SettingsFile::Read(path), old);
}

TEST_F(SettingsFileTest, AFileThatIsNotThereGivesTheDefaultsQuietly)
{
  CaptureStdout output;
  ExpectSame(SettingsFile::Read(path), PlayerSettings{});
  EXPECT_EQ(output.Text(), "");
}

TEST_F(SettingsFileTest, AKeyLeftOutTakesItsDefault)
{
  // Only the music volume is given. The other volumes must come back as 1 and full screen as true.
  WriteText(path, "{\"musicVolume\": 0.5}");
  CaptureStdout output;
  ExpectSame(SettingsFile::Read(path), PlayerSettings{1.0f, 0.5f, 1.0f, true});
  EXPECT_EQ(output.Text(), "");
}

TEST_F(SettingsFileTest, AFileThatIsNotSettingsGivesTheDefaultsAndOneLineNamingIt)
{
  const std::pair<const char*, const char*> cases[] = {
    {"not JSON", "{\"masterVolume\": 0.5,"},
    {"not an object", "[0.5, 0.5, 0.5]"},
  };
  for (const auto& [name, text] : cases)
  {
    SCOPED_TRACE(name);
    WriteText(path, text);
    CaptureStdout output;
    ExpectSame(SettingsFile::Read(path), PlayerSettings{});
    EXPECT_EQ(Occurrences(output.Text(), "Settings file " + path + ": "), 1u) << output.Text();
    EXPECT_EQ(Occurrences(output.Text(), "\n"), 1u) << output.Text();
  }
}

// A value edited out of its range costs that one setting: the player's other volumes stay, so the game
// does not start at full volume over a slip in one of them.
TEST_F(SettingsFileTest, AValueThatIsNotASettingTakesItsDefaultAndKeepsTheOthers)
{
  // A file's text, the settings it must give and the one complaint it must cause. Each text also
  // holds a good value that must survive.
  struct Case
  {
    const char* name;
    const char* text;
    PlayerSettings read;
    const char* fault;
  };
  const Case cases[] = {
    {"a volume as text", "{\"masterVolume\": \"loud\", \"musicVolume\": 0.5}", {1.0f, 0.5f, 1.0f, true},
     "\"masterVolume\" is not a volume from 0 to 1; its default is used"},
    {"a volume above 1", "{\"musicVolume\": 1.5, \"masterVolume\": 0.25, \"fullscreen\": false}",
     {0.25f, 1.0f, 1.0f, false}, "\"musicVolume\" is not a volume from 0 to 1; its default is used"},
    {"a volume below 0", "{\"effectsVolume\": -0.1, \"masterVolume\": 0.5}", {0.5f, 1.0f, 1.0f, true},
     "\"effectsVolume\" is not a volume from 0 to 1; its default is used"},
    {"full screen as a number", "{\"fullscreen\": 0, \"masterVolume\": 0.5, \"effectsVolume\": 0.3}",
     {0.5f, 1.0f, 0.3f, true}, "\"fullscreen\" is not true or false; its default is used"},
  };
  for (const Case& file : cases)
  {
    SCOPED_TRACE(file.name);
    WriteText(path, file.text);
    CaptureStdout output;
    ExpectSame(SettingsFile::Read(path), file.read);
    // Compares the whole output, so a second complaint, or one about a good value, fails as well.
    EXPECT_EQ(output.Text(), "Settings file " + path + ": " + file.fault + "\n");
  }
}

TEST_F(SettingsFileTest, AFileThatCanNotBeReadGivesTheDefaultsAndOneLineNamingIt)
{
  // A folder in the file's place exists but can not be read as a file. Unlike a missing file, this
  // has to be reported.
  std::filesystem::create_directory(path);
  CaptureStdout output;
  ExpectSame(SettingsFile::Read(path), PlayerSettings{});
  EXPECT_EQ(Occurrences(output.Text(), "Settings file " + path + ": it can not be read"), 1u) << output.Text();
}
