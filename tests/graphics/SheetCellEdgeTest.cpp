#include "graphics/TestImage.h"
#include "graphics/TileMap.h"
#include "objects/ObjectManager.h"
#include "support/GLContextFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace
{
constexpr Rgba Yellow{255, 255, 0, 255};
constexpr Rgba Blue{0, 0, 255, 255};

// Tile 5 is the middle cell of a three-by-three sheet: yellow, with blue cells on every side.
TilesetInfo YellowAmongBlue()
{
  std::vector<Rgba> cells(9, Blue);
  cells[4] = Yellow;
  TilesetInfo info;
  info.rows = 3;
  info.columns = 3;
  info.tileCount = 9;
  info.tileSize = 1.0f;
  info.imagePath = WriteCellPng("yellow_among_blue.png", 3, 3, 8, 8, cells, cells);
  return info;
}

Json::Value OneTile(int number)
{
  Json::Value layer;
  layer["type"] = "tilelayer";
  layer["width"] = 1;
  layer["height"] = 1;
  layer["data"].append(number);
  return layer;
}
}

class SheetCellEdgeTest : public GLContextFixture
{
protected:
  ObjectManager manager;
};

// Magnified eightyfold, the outermost pixels of a cell sample within half a texel of its edge, where the
// filter would reach into the next cell of the sheet and draw a line between tiles.
TEST_F(SheetCellEdgeTest, ACellsEdgesShowNothingOfItsNeighbours)
{
  TileMap map(OneTile(5), manager, YellowAmongBlue());
  ASSERT_NE(map.sprite, nullptr);
  ClearWindow();
  map.Draw(glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, 0.1f)));
  // The tile spans the middle half of the window both ways.
  const int w = EngineGlobals::drawableWidth;
  const int h = EngineGlobals::drawableHeight;
  const struct
  {
    const char* edge;
    int x;
    int y;
  } edges[] = {{"left", w / 4 + 1, h / 2}, {"right", 3 * w / 4 - 2, h / 2}, {"top", w / 2, 3 * h / 4 - 2},
               {"bottom", w / 2, h / 4 + 1}, {"middle", w / 2, h / 2}};
  for (const auto& edge : edges)
  {
    const Pixel pixel = ReadPixel(edge.x, edge.y);
    EXPECT_TRUE(pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 0)
      << edge.edge << ": " << pixel[0] << " " << pixel[1] << " " << pixel[2];
  }
}
