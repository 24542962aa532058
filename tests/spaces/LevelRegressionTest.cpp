#include "objects/Object.h"
#include "spaces/Level.h"
#include "spaces/LevelFile.h"
#include "support/CaptureStdout.h"

#include <gtest/gtest.h>

// Levels that once made the loader ask for far more than the file holds (inputs in tests/fixtures/fuzz/).
namespace
{
const std::string Levels = std::string(HULLRUN_FIXTURES) + "/fuzz/levels/";

std::vector<std::string> LayerNames(const Json::Value& root)
{
  std::vector<std::string> names;
  for (const Json::Value& layer : root["layers"])
    names.push_back(layer["name"].asString());
  return names;
}
}

struct EmptySideCase
{
  const char* file;
  const char* report;
  std::vector<std::string> kept;
};

inline void PrintTo(const EmptySideCase& c, std::ostream* os)
{
  *os << c.file;
}

class EmptySideTest : public testing::TestWithParam<EmptySideCase>
{
};

// A side of 0 makes the product of the sides 0, yet the tile map sizes its grid from each side alone.
TEST_P(EmptySideTest, ALayerWithOneSideZeroPaysForTheOtherSide)
{
  const EmptySideCase& c = GetParam();
  const std::string path = Levels + c.file;
  Json::Value root;
  CaptureStdout capture;
  ASSERT_TRUE(LevelFile(path).Load(root));
  EXPECT_EQ(capture.Text(), "Level file " + path + ": " + c.report + "\n");
  EXPECT_EQ(LayerNames(root), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
  Files, EmptySideTest,
  testing::Values(EmptySideCase{"no_rows.json",
                                "layer \"Tilemap\" is 4294967295 x 0 tiles, more than the 1048576 left of the 1048576 "
                                "a level may hold; the layer is skipped",
                                {"Decor"}},
                  EmptySideCase{"no_columns.json",
                                "layer \"Tilemap\" is 0 x 4294967295 tiles, more than the 1048576 left of the 1048576 "
                                "a level may hold; the layer is skipped",
                                {"Decor"}},
                  // Each layer alone fits; the rows of the first count against the second.
                  EmptySideCase{"empty_rows_budget.json",
                                "layer \"Decor\" is 0 x 600000 tiles, more than the 448576 left of the 1048576 a "
                                "level may hold; the layer is skipped",
                                {"Tilemap"}}),
  [](const testing::TestParamInfo<EmptySideCase>& info)
  {
    const std::string file = info.param.file;
    return file.substr(0, file.find('.'));
  });

// The inline "Objects" belong to the level: three layers that are not tile layers still make each once.
TEST(LevelRegressionTest, InlineObjectsAreMadeOncePerLevel)
{
  Level level(Levels + "inline_objects_three_layers.json");
  {
    CaptureStdout quiet;
    level.Load();
  }
  std::vector<Object*> lighthouses;
  for (Object* object : level.objects.Objects())
    if (object->name == "lighthouse")
      lighthouses.push_back(object);
  ASSERT_EQ(lighthouses.size(), 1u);
  EXPECT_EQ(lighthouses[0]->transform.position, glm::vec3(5.0f, -6.0f, 0.5f));
  level.Unload();
}
