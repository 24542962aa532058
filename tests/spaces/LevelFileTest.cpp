/*
 * Runs LevelFile over small level files in the fixture folder and checks the Json tree it fills
 * and the text it prints. Load() gathers both into a Loaded, and the small readers after it turn
 * parts of that tree into plain vectors that can be compared whole. The tests fall into three
 * groups: files that load without a word, files with a fault that still load in part, and files
 * from which nothing loads. Two case tables hold the faulty files, so a new fault is mostly a new
 * fixture and a new row. The expected messages are part of what is tested, so changing their
 * wording in the loader means changing it here too.
 */
#include "graphics/TileNumber.h"
#include "objects/JsonFile.h"
#include "spaces/LevelFile.h"
#include "support/CaptureStdout.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace
{
// Ends in a slash because file names are appended directly. The expected messages and picture
// paths are built from this same string, so they match only while the loader keeps the path in the
// form it was given.
const std::string Levels = std::string(HULLRUN_FIXTURES) + "/levels/";
// Each flag shares one 32-bit number with the tile it turns, so 4 | D | H in the grid below is
// tile 4 with two flips set, and a plain 0 is an empty cell.
constexpr std::uint32_t H = TileNumber::FlipHorizontal;
constexpr std::uint32_t V = TileNumber::FlipVertical;
constexpr std::uint32_t D = TileNumber::FlipDiagonal;
// The grid every data-form fixture holds (see tools/levels/make_fixtures.py).
const std::vector<std::uint32_t> Grid{1, 0, 2 | H, 3 | V, 4 | D | H, 0, 5 | D | V, 6 | H | V, 0, 7, 0, 10};

// What one load left behind. The tree is meant to be checked only after ok, since a failed load
// promises nothing about it.
struct Loaded
{
  // True does not mean free of faults: a level with skipped layers still loads, and only the log
  // tells the difference.
  bool ok = false;
  Json::Value root;
  std::string log;
};

// The capture has to start before the load and be read before it goes out of scope, or the
// loader's messages would be missing from the log.
Loaded Load(const std::string& name)
{
  Loaded loaded;
  CaptureStdout capture;
  loaded.ok = LevelFile(Levels + name).Load(loaded.root);
  loaded.log = capture.Text();
  return loaded;
}

// Keeps the order of the file's tree, so comparing the result checks the order of the layers as
// well as which ones are left.
std::vector<std::string> LayerNames(const Json::Value& root)
{
  std::vector<std::string> names;
  for (const Json::Value& layer : root["layers"])
    names.push_back(layer["name"].asString());
  return names;
}

// Reads the numbers as unsigned to match the grid's type, flip bits included. A layer without
// "data" gives an empty list rather than an error, so a comparison with the expected cells fails
// cleanly.
std::vector<std::uint32_t> Data(const Json::Value& layer)
{
  std::vector<std::uint32_t> numbers;
  for (const Json::Value& number : layer["data"])
    numbers.push_back(number.asUInt());
  return numbers;
}

// Returns the first layer of that name, or null. The pointer leads into the given tree, so the
// Loaded that owns it must outlive its use.
const Json::Value* FindLayer(const Json::Value& root, const std::string& name)
{
  for (const Json::Value& layer : root["layers"])
    if (layer["name"].asString() == name)
      return &layer;
  return nullptr;
}
}

// The parameter is the middle of a fixture's name: "zlib" loads data_zlib.json.
class LevelDataFormTest : public testing::TestWithParam<const char*>
{
};

TEST_P(LevelDataFormTest, EveryFormGivesThePlainArrayWithFlipBits)
{
  const Loaded loaded = Load(std::string("data_") + GetParam() + ".json");
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.log, "");
  ASSERT_EQ(loaded.root["layers"].size(), 1u);
  const Json::Value& layer = loaded.root["layers"][0];
  EXPECT_EQ(Data(layer), Grid);
  // With the cells unpacked into a plain array, the members that described the packing must be
  // gone too, or the layer would contradict itself.
  EXPECT_FALSE(layer.isMember("encoding"));
  EXPECT_FALSE(layer.isMember("compression"));
}

INSTANTIATE_TEST_SUITE_P(Forms, LevelDataFormTest, testing::Values("csv", "base64", "zlib", "gzip"),
  CaseNames());

TEST(LevelFileTest, OlderAndCurrentEditorFormsReadAlike)
{
  const Loaded older = Load("older_form.json");
  const Loaded current = Load("current_form.json");
  ASSERT_TRUE(older.ok);
  ASSERT_TRUE(current.ok);
  EXPECT_EQ(older.log, "");
  EXPECT_EQ(current.log, "");
  // Both trees go through the same checks against fixed values, so a failure shows which form
  // drifted, which comparing them with each other would not.
  for (const Loaded* loaded : {&older, &current})
  {
    const Json::Value& root = loaded->root;
    EXPECT_EQ(LayerNames(root), (std::vector<std::string>{"Tilemap", "Decor", "Archetypes", "Markers"}));
    EXPECT_EQ(root["properties"]["TileScale"].asFloat(), 2.0f);
    EXPECT_EQ(root["tilewidth"].asInt(), 32);
    EXPECT_EQ(Data(root["layers"][0]), Grid);
    // A layer of empty cells keeps all 12 zeros, one for each cell, and is not shortened or
    // dropped.
    EXPECT_EQ(Data(root["layers"][1]), std::vector<std::uint32_t>(12, 0));
    const Json::Value& entry = root["layers"][2]["objects"][0];
    EXPECT_EQ(entry["type"].asString(), "crate");
    EXPECT_EQ(entry["x"].asFloat(), 64.0f);
    EXPECT_EQ(entry["y"].asFloat(), 32.0f);
    EXPECT_EQ(root["tilesets"][0]["image"].asString(), Levels + "images/tiles.png");
  }
}

// The list names no group: the layers inside one take its place among their neighbours, with their
// own names unchanged.
TEST(LevelFileTest, GroupLayersOpenInPlaceInOrder)
{
  const Loaded loaded = Load("groups.json");
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.log, "");
  EXPECT_EQ(LayerNames(loaded.root), (std::vector<std::string>{"Water", "Tilemap", "Weed", "Archetypes", "Top"}));
}

TEST(LevelFileTest, ExternalJsonTilesetIsReadRelativeToTheLevel)
{
  const Loaded loaded = Load("external_tileset.json");
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.log, "");
  const Json::Value& tileset = loaded.root["tilesets"][0];
  // The external file's members end up in the map's own tileset entry next to "firstgid", and
  // "source" goes, so later code sees the same shape as for an embedded tileset.
  EXPECT_EQ(tileset["columns"].asUInt(), 4u);
  EXPECT_EQ(tileset["tilecount"].asUInt(), 12u);
  EXPECT_EQ(tileset["firstgid"].asUInt(), 1u);
  EXPECT_FALSE(tileset.isMember("source"));
  // The tileset names its picture relative to itself: "../images/tiles.png" from "tilesets/".
  EXPECT_EQ(tileset["image"].asString(), Levels + "images/tiles.png");
  EXPECT_EQ(Data(loaded.root["layers"][0]), Grid);
}

TEST(LevelFileTest, ImagePathThatExistsAsGivenIsKept)
{
  // The tests run in the build folder, where the game's content sits.
  const Loaded loaded = Load("image_as_given.json");
  ASSERT_TRUE(loaded.ok);
  // The path is found from the working directory, so the level's folder is not put in front of it
  // as in the tests above.
  EXPECT_EQ(loaded.root["tilesets"][0]["image"].asString(), "Resources/Visual/Environment/tileset.png");
}

// One row for each faulty file. An empty list of layers means that none survived, yet the load
// itself must still succeed.
struct LevelFaultCase
{
  const char* file;
  std::vector<std::string> faults;  // each expected after "Level file <path>: "
  std::vector<std::string> layers;  // what loads
};

class LevelFaultTest : public testing::TestWithParam<LevelFaultCase>
{
};

TEST_P(LevelFaultTest, IsReportedWithTheFileAndTheRestLoads)
{
  const Loaded loaded = Load(GetParam().file);
  ASSERT_TRUE(loaded.ok) << loaded.log;
  // Looks for each fault anywhere in the log, so a row may give only the start of a message, and
  // neither the order of faults nor an extra message fails the test.
  for (const std::string& fault : GetParam().faults)
    EXPECT_NE(loaded.log.find("Level file " + Levels + GetParam().file + ": " + fault), std::string::npos)
      << loaded.log;
  EXPECT_EQ(LayerNames(loaded.root), GetParam().layers);
}

INSTANTIATE_TEST_SUITE_P(
  Files, LevelFaultTest,
  testing::Values(
    LevelFaultCase{"infinite.json",
                   {"layer \"Tilemap\" belongs to an infinite map (its tiles are in \"chunks\"); only fixed-size maps "
                    "can be loaded, so the layer is skipped"},
                   {"Archetypes"}},
    LevelFaultCase{"zstd.json",
                   {"layer \"Packed\" is compressed with zstd, which the engine can not read; save the map with "
                    "zlib, gzip or no compression; the layer is skipped"},
                   {"Tilemap"}},
    LevelFaultCase{"second_tileset.json",
                   {"layer \"Tilemap\" uses 2 tiles of a second tileset; only the first tileset is drawn, so those "
                    "cells are left empty"},
                   {"Tilemap"}},
    LevelFaultCase{"beyond_tileset.json",
                   {"layer \"Tilemap\" has 2 tile numbers beyond the tileset's 10 tiles (the first is 11); those "
                    "cells are left empty"},
                   {"Tilemap"}},
    LevelFaultCase{"data_length.json",
                   {"layer \"Tilemap\" has 11 tile numbers, but width x height is 12; the layer is skipped"},
                   {"Decor"}},
    LevelFaultCase{"base64_length.json",
                   {"layer \"Tilemap\" holds 32 bytes of tile data, but width x height needs 48 (4 a tile); the "
                    "layer is skipped"},
                   {}},
    LevelFaultCase{"bad_base64.json",
                   {"layer \"Tilemap\" has \"encoding\" \"base64\" but its \"data\" is not a base64 string"},
                   {}},
    LevelFaultCase{"damaged_zlib.json", {"layer \"Tilemap\": the compressed data is damaged; the layer is skipped"}, {}},
    LevelFaultCase{"unknown_compression.json", {"layer \"Tilemap\" has the unknown compression \"lz4\""}, {}},
    LevelFaultCase{"unknown_encoding.json", {"layer \"Tilemap\" has an unknown \"encoding\""}, {}},
    LevelFaultCase{"huge_layer.json",
                   {"layer \"Tilemap\" is 100000 x 100000 tiles, more than the 1048576 left of the 1048576 a level "
                    "may hold; the layer is skipped"},
                   {}},
    // The budget is the level's, not each layer's: a third layer of compressed empty cells would pass it.
    LevelFaultCase{"tile_budget.json",
                   {"layer \"Shadow\" is 1024 x 256 tiles, more than the 131072 left of the 1048576 a level may "
                    "hold; the layer is skipped"},
                   {"Tilemap", "Decor"}},
    LevelFaultCase{"negative_width.json",
                   {"layer \"Tilemap\" needs whole, non-negative \"width\" and \"height\"; the layer is skipped"},
                   {"Decor"}},
    LevelFaultCase{"string_width.json",
                   {"layer \"Tilemap\" needs whole, non-negative \"width\" and \"height\""},
                   {}},
    LevelFaultCase{"string_entry.json",
                   {"layer \"Tilemap\": entry 5 of \"data\" is not a tile number; the layer is skipped"},
                   {}},
    LevelFaultCase{"columns_zero.json",
                   {"the tileset can not be used: its \"columns\" and \"tilecount\" must be whole numbers above 0; "
                    "the tile layers are skipped"},
                   {"Archetypes"}},
    LevelFaultCase{"xml_tileset.json",
                   {"the tileset can not be used: its file " + Levels +
                    "tilesets/sea.tsx is in the editor's XML format; export the tileset as JSON (.tsj or .json)"},
                   {"Archetypes"}},
    LevelFaultCase{"missing_tileset.json",
                   {"the tileset can not be used: its file " + Levels + "tilesets/absent.tsj can not be opened"},
                   {}},
    LevelFaultCase{"tilesets_string.json", {"the tileset can not be used: the map has no tileset"}, {}},
    LevelFaultCase{"tileset_number.json", {"the tileset can not be used: the first tileset is not a JSON object"},
                   {"Archetypes"}},
    LevelFaultCase{"string_tilescale.json", {"the property \"TileScale\" must be a number; it reads as 0"},
                   {"Archetypes"}},
    LevelFaultCase{"no_tilescale.json",
                   {"the map has no property \"TileScale\" (world units per tile); it reads as 0"}, {"Archetypes"}},
    LevelFaultCase{"zero_tilescale.json",
                   {"the property \"TileScale\" must be a number of world units per tile above 0; it reads as 0"},
                   {"Archetypes"}},
    LevelFaultCase{"huge_tilescale.json",
                   {"the property \"TileScale\" must be a number of world units per tile above 0; it reads as 0"},
                   {"Archetypes"}},
    LevelFaultCase{"zero_tilewidth.json",
                   {"the map's \"tilewidth\" must be a whole number above 0 to place objects; the 1 archetype "
                    "placements are skipped"},
                   {"Archetypes"}},
    LevelFaultCase{"unnamed_objects.json",
                   {"object 0 of the \"Archetypes\" layer names no archetype in \"type\" or \"class\"; it is skipped",
                    "object 2 of the \"Archetypes\" layer (\"crate\") has an \"x\" or \"y\" that is not a number; it "
                    "is skipped"},
                   {"Archetypes"}},
    LevelFaultCase{"layer_not_object.json", {"a layer is not a JSON object; it is skipped"}, {"Tilemap"}},
    LevelFaultCase{"layers_string.json", {"\"layers\" must be an array; no layers are loaded"}, {}},
    LevelFaultCase{"objects_number.json", {"\"Objects\" must be an array of object descriptions; none are made"},
                   {"Archetypes"}}),
  CaseNames());

TEST(LevelFileTest, CellsTheTilesetCanNotDrawAreClearedAndTheRestKept)
{
  // Cleared cells become 0 and stay in the list, as removing them would shift every later tile to
  // another cell.
  EXPECT_EQ(Data(Load("second_tileset.json").root["layers"][0]),
            (std::vector<std::uint32_t>{1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The tileset has 10 tiles numbered from 1, so 10 is the last that can be drawn and is kept,
  // while 11 is the first to be cleared.
  EXPECT_EQ(Data(Load("beyond_tileset.json").root["layers"][0]),
            (std::vector<std::uint32_t>{1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(LevelFileTest, ArchetypeEntriesKeepOnlyTheUsableOnes)
{
  const Loaded loaded = Load("unnamed_objects.json");
  const Json::Value* layer = FindLayer(loaded.root, "Archetypes");
  ASSERT_NE(layer, nullptr);
  // The messages for this file name objects 0 and 2, and one object is left: the numbers are
  // places in the file, not places after earlier removals.
  ASSERT_EQ((*layer)["objects"].size(), 1u);
  EXPECT_EQ((*layer)["objects"][0]["x"].asFloat(), 32.0f);
  // Without a usable tile width no object can be placed, so the layer stays but holds none.
  EXPECT_TRUE(Load("zero_tilewidth.json").root["layers"][0]["objects"].empty());
}

TEST(LevelFileTest, ObjectsOfTheWrongTypeAreRemoved)
{
  // The whole member goes, so code that later looks for "Objects" finds none instead of a number
  // where it expects an array.
  EXPECT_FALSE(Load("objects_number.json").root.isMember("Objects"));
}

struct UnreadableCase
{
  const char* file;
  const char* fault;
};

class UnreadableLevelTest : public testing::TestWithParam<UnreadableCase>
{
};

TEST_P(UnreadableLevelTest, LoadsNothingAndNamesTheFile)
{
  const Loaded loaded = Load(GetParam().file);
  EXPECT_FALSE(loaded.ok);
  // The fault and the path are looked for separately, because the path does not stand in the same
  // place in each message: for a file that can not be opened it comes last.
  EXPECT_NE(loaded.log.find(GetParam().fault), std::string::npos) << loaded.log;
  EXPECT_NE(loaded.log.find(Levels + GetParam().file), std::string::npos) << loaded.log;
}

// The rows cover the different stages at which a load can end: opening the file, parsing its text,
// and checking that the parsed root is an object.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableLevelTest,
                         testing::Values(UnreadableCase{"truncated.json", "parsing failed* Line 1"},
                                         UnreadableCase{"deep.json", "parsing failed"},
                                         UnreadableCase{"root_array.json", "the root is not a JSON object"},
                                         UnreadableCase{"absent.json", "Could not open the file: "}),
  CaseNames());

TEST(LevelFileTest, OnlyPlainFilesAreRead)
{
  // A device would be read for ever and a folder not at all; both are refused before any reading.
  for (const std::string& path : {std::string("/dev/zero"), std::string(HULLRUN_FIXTURES) + "/levels"})
  {
    std::string text;
    EXPECT_FALSE(ReadTextFile(path, text)) << path;
    EXPECT_TRUE(text.empty()) << path;
    Json::Value root;
    // Starts after the direct read above, so the exact comparison below covers only what LevelFile
    // prints: one line, with nothing before or after it.
    CaptureStdout capture;
    EXPECT_FALSE(LevelFile(path).Load(root)) << path;
    EXPECT_EQ(capture.Text(), "Could not open the file: " + path + "\n");
  }
}
