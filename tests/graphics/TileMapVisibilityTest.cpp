/*
 * Draws a one-cell tile layer and reads one pixel back from the window to see whether the layer's
 * "visible" member decides if its tiles are painted. Each case builds the layer's JSON, makes a
 * TileMap from it inside a GL context, clears the window, draws, and compares the pixel's red with
 * what the case expects.
 */
#include "graphics/TileMap.h"
#include "objects/ObjectManager.h"
#include "support/GLContextFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace
{
// One cell of tile 1 (red on the left, blue on the right), shown or hidden as the editor saved it.
Json::Value OneTileLayer(const Json::Value& visible)
{
  Json::Value layer;
  layer["type"] = "tilelayer";
  layer["width"] = 1;
  layer["height"] = 1;
  layer["data"].append(1);
  // A null leaves the member out altogether, so "Unsaid" tests a layer with no "visible" at all,
  // which must count as shown.
  if (!visible.isNull())
    layer["visible"] = visible;
  return layer;
}

TilesetInfo Tiles()
{
  TilesetInfo info;
  info.rows = 3;
  info.columns = 4;
  info.tileCount = 12;
  info.tileSize = 1.0f;
  info.imagePath = std::string(HULLRUN_FIXTURES) + "/levels/images/tiles.png";
  return info;
}

struct VisibilityCase
{
  const char* name;
  Json::Value visible;
  bool drawn;
};
}

class TileMapVisibilityTest : public GLContextFixture, public testing::WithParamInterface<VisibilityCase>
{
protected:
  ObjectManager manager;
};

TEST_P(TileMapVisibilityTest, OnlyAShownLayerPaintsItsTiles)
{
  TileMap map(OneTileLayer(GetParam().visible), manager, Tiles());
  ASSERT_NE(map.sprite, nullptr);
  ClearWindow();
  map.Draw(glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, 0.1f)));
  // The left quarter of the tile, in the middle of the window.
  const Pixel pixel = ReadPixel(EngineGlobals::drawableWidth * 3 / 8, EngineGlobals::drawableHeight / 2);
  // The tile's left side is red, so a red above 200 means drawn; the cleared window must stay
  // below that for "Hidden" to pass.
  EXPECT_EQ(pixel[0] > 200, GetParam().drawn) << pixel[0] << " " << pixel[1] << " " << pixel[2];
}

INSTANTIATE_TEST_SUITE_P(Layers, TileMapVisibilityTest,
                         testing::Values(VisibilityCase{"Hidden", false, false}, VisibilityCase{"Shown", true, true},
                                         VisibilityCase{"Unsaid", Json::Value(), true}),
                         [](const testing::TestParamInfo<VisibilityCase>& info) { return info.param.name; });
