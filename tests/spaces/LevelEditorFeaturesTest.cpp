/*
 * Covers two things a map editor can write into a level: layers marked hidden, and a first tileset
 * whose tiles are not numbered from 1. The tests without a GL fixture read a file through
 * LevelFile and compare the resulting JSON and the exact log. The fixture tests then run the same
 * files through Level, to show that the tile maps built from that JSON carry over visibility,
 * solidity, frames and flips.
 */
#include "graphics/TileMap.h"
#include "graphics/TileNumber.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "spaces/Level.h"
#include "spaces/LevelFile.h"
#include "support/CaptureStdout.h"
#include "support/CaseNames.h"
#include "support/GLContextFixture.h"

#include <gtest/gtest.h>

namespace
{
const std::string Levels = std::string(HULLRUN_FIXTURES) + "/levels/";
const std::string ArchetypeFolder = std::string(HULLRUN_FIXTURES) + "/archetypes/valid/";
constexpr std::uint32_t H = TileNumber::FlipHorizontal;

struct Loaded
{
  Json::Value root;
  std::string log;
};

// The capture is open around this one read, so the log holds what it printed. A failed read is
// reported without ending the test, and the caller goes on with whatever the root holds.
Loaded Load(const std::string& name)
{
  Loaded loaded;
  CaptureStdout capture;
  EXPECT_TRUE(LevelFile(Levels + name).Load(loaded.root));
  loaded.log = capture.Text();
  return loaded;
}

std::vector<std::uint32_t> Data(const Json::Value& layer)
{
  std::vector<std::uint32_t> numbers;
  for (const Json::Value& number : layer["data"])
    numbers.push_back(number.asUInt());
  return numbers;
}

// Gives the complete line with its newline. Tests compare the whole log with it, so a second,
// unexpected report fails them too.
std::string Line(const std::string& file, const std::string& fault)
{
  return "Level file " + Levels + file + ": " + fault + "\n";
}
}

TEST(LevelLayerVisibilityTest, HiddenLayersAndLayersInHiddenGroupsAreMarkedAndKept)
{
  const Loaded loaded = Load("hidden_layers.json");
  std::vector<std::pair<std::string, bool>> seen;
  // The group "Shore" is not in the list itself. Its hidden state survives through the "visible"
  // of the layer that came out of it.
  for (const Json::Value& layer : loaded.root["layers"])
    seen.emplace_back(layer["name"].asString(), layer["visible"].asBool());
  // "Weed" is shown in its own right but sits in the hidden group "Shore"; "Markers" says 1, not true.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                    {"Tilemap", false}, {"Decor", true}, {"Weed", false}, {"Archetypes", false}, {"Markers", true}}));
  EXPECT_EQ(loaded.log, Line("hidden_layers.json",
                             "layer \"Markers\" has a \"visible\" that is not true or false; the layer is shown"));
  // A hidden object layer still places its archetypes.
  ASSERT_EQ(loaded.root["layers"][3]["objects"].size(), 1u);
  EXPECT_EQ(loaded.root["layers"][3]["objects"][0]["type"].asString(), "crate");
}

struct FirstGidCase
{
  const char* file;
  std::vector<std::uint32_t> data;
  std::vector<std::string> faults;  // each after "Level file <path>: ", in order
};

class LevelFirstGidTest : public testing::TestWithParam<FirstGidCase>
{
};

TEST_P(LevelFirstGidTest, TileNumbersCountFromTheFirstTilesetsFirstgid)
{
  const Loaded loaded = Load(GetParam().file);
  ASSERT_EQ(loaded.root["layers"].size(), 1u);
  EXPECT_EQ(Data(loaded.root["layers"][0]), GetParam().data);
  // The numbers have been shifted to count from 1, for example 6 | H in a tileset starting at 5
  // becomes 2 | H. "firstgid" has to change with them, or a later reader would subtract the offset
  // a second time.
  EXPECT_EQ(loaded.root["tilesets"][0]["firstgid"].asUInt(), 1u);
  std::string expected;
  for (const std::string& fault : GetParam().faults)
    expected += Line(GetParam().file, fault);
  EXPECT_EQ(loaded.log, expected);
}

INSTANTIATE_TEST_SUITE_P(
  Files, LevelFirstGidTest,
  testing::Values(
    // The tileset's 10 tiles are numbered 5 to 14: 5 is its first cell, 4 and 15 belong to no tileset.
    FirstGidCase{"first_gid.json",
                 {1, 2 | H, 10, 0, 0, 0, 0, 0, 0, 0, 0, 3},
                 {"layer \"Tilemap\" has 1 tile numbers below the tileset's \"firstgid\" 5 (the first is 4); those "
                  "cells are left empty",
                  "layer \"Tilemap\" has 1 tile numbers beyond the tileset's 10 tiles, numbered from 5 (the first is "
                  "15); those cells are left empty"}},
    FirstGidCase{"zero_first_gid.json",
                 {1, 2, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 {"the first tileset's \"firstgid\" must be a whole number above 0; it counts as 1"}}),
  CaseNames());

class LevelEditorFeaturesTest : public GLContextFixture
{
protected:
  // The archetypes are shared by all tests in the program, so they are emptied before the
  // fixture's own are loaded and again in TearDown.
  void SetUp() override
  {
    GLContextFixture::SetUp();
    ClearArchetypes();
    CaptureStdout quiet;
    LoadArchetypes(ArchetypeFolder);
  }

  void TearDown() override
  {
    ClearArchetypes();
    GLContextFixture::TearDown();
  }
};

TEST_F(LevelEditorFeaturesTest, HiddenTileLayersAreNotDrawnButTheSolidOneStillBlocks)
{
  Level level(Levels + "hidden_layers.json");
  {
    CaptureStdout quiet;
    level.Load();
  }
  // Five layers give three tile maps, since "Archetypes" and "Markers" hold no tiles. The indexes
  // follow the layer order: "Tilemap", "Decor", "Weed".
  ASSERT_EQ(level.tileMaps.size(), 3u);
  const TileMap& solid = *level.tileMaps[0];
  EXPECT_FALSE(solid.visible);
  EXPECT_TRUE(solid.collides);
  EXPECT_TRUE(solid.IsSolid(0, 0));
  EXPECT_TRUE(level.tileMaps[1]->visible);
  EXPECT_FALSE(level.tileMaps[2]->visible);
  int crates = 0;
  for (const Object* object : level.objects.Objects())
    crates += object->name == "crate" ? 1 : 0;
  EXPECT_EQ(crates, 1);
  level.Unload();
}

TEST_F(LevelEditorFeaturesTest, FirstTileOfATilesetStartingAt5IsFrame0)
{
  Level level(Levels + "first_gid.json");
  {
    CaptureStdout quiet;
    level.Load();
  }
  ASSERT_EQ(level.tileMaps.size(), 1u);
  // The map holds frame + 1: tile 5 → 1 (frame 0), tile 14 → 10 (frame 9, the tileset's last).
  EXPECT_EQ(level.tileMaps[0]->rows, (std::vector<std::vector<int>>{{1, 2, 10, 0}, {0, 0, 0, 0}, {0, 0, 0, 3}}));
  // The flip bits are split from the number on the way into the map: 2 | H in the second cell
  // becomes 2 in the rows and H at the same place in the flips.
  EXPECT_EQ(level.tileMaps[0]->flips[0][1], H);
  level.Unload();
}
