/*
 * Turns a map layer's JSON into a grid of tile numbers and flips, draws it and answers which cells
 * are solid. The constructor fetches the sheet through the cache and then reads the cells; one
 * sprite is shared by the whole map and set to each cell's frame just before that cell is drawn.
 * With a batch, Draw takes prepared cells and skips those outside the window; without one it walks
 * the grid itself. Drawing needs the sheet, but IsSolid reads only the grid.
 */
#include "graphics/TileMap.h"

#include "graphics/DepthOrder.h"
#include "graphics/DrawnBlocks.h"
#include "graphics/QuadClipBox.h"
#include "graphics/ShaderPool.h"
#include "graphics/SpriteBatch.h"
#include "graphics/SpriteRegistry.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureSheet.h"
#include "graphics/TileNumber.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"

#include <glm/gtc/matrix_transform.hpp>
#include <iostream>

namespace
{
// Used for the cells and in AddDepths alike, so the map is sorted by the depth its cells stand at.
constexpr float TileDepth = -8.0f;

float NumberOr0(const Json::Value& value)
{
  return value.isNumeric() ? value.asFloat() : 0.0f;
}

// A negative or fractional size counts as 0, which leaves the grid empty.
unsigned WholeOr0(const Json::Value& value)
{
  return value.isUInt() ? value.asUInt() : 0u;
}

// Unsigned, or the same 32 bits written as a signed number; anything else is an empty cell.
std::uint32_t StoredNumber(const Json::Value& value)
{
  if (value.isUInt())
    return value.asUInt();
  // A number with its top bit set may come signed: -2147483647 becomes 2147483649, the same bits.
  if (value.isInt())
    return static_cast<std::uint32_t>(value.asInt());
  return 0u;
}
}

// A layer is hidden only by a boolean false; a missing or non-boolean "visible" shows it. Without
// a sheet the sprite stays unset, so nothing is drawn, yet the cells are still read and can be
// solid.
TileMap::TileMap(const Json::Value& layer, ObjectManager& objectManager, const TilesetInfo& tileset)
  : tilesetRows(tileset.rows), tilesetColumns(tileset.columns), tileCount(tileset.tileCount),
    tileSize(tileset.tileSize), imagePath(tileset.imagePath), collides(tileset.collides),
    visible(!layer["visible"].isBool() || layer["visible"].asBool()), x(NumberOr0(layer["x"])),
    y(NumberOr0(layer["y"])), objects(&objectManager)
{
  tileObject = objectManager.AddObject("Tile");
  // Code-built components are added but not initialised: the box stays out of the pair tests, and the
  // collision pass reaches the grid through the level's tile-map list instead.
  tileObject->AddComponent(new Physics(0.0f, MotionType::Static));
  tileObject->AddComponent(new BoxCollider("Tile", 0.0f, 0.0f));

  TextureSheet* sheet = GetTextureSheet(imagePath, tileCount, tilesetRows, tilesetColumns);
  if (sheet)
    sprite = CreateTextureSheetSprite(ShaderPool::textureSheetShader, sheet);
  ReadCells(layer["data"], WholeOr0(layer["width"]), WholeOr0(layer["height"]));
  if (sheet)
  {
    sheetFrames = sheet->totalFrames;
    ReportForeignGrid(*sheet);
  }
}

void TileMap::ReadCells(const Json::Value& data, unsigned width, unsigned height)
{
  // Both grids get their full size in zeros first, so data that is missing or too short leaves the
  // remaining cells empty.
  rows.assign(height, std::vector<int>(width, 0));
  flips.assign(height, std::vector<std::uint32_t>(width, 0u));
  if (!data.isArray())
    return;
  for (unsigned r = 0; r < height; ++r)
  {
    for (unsigned c = 0; c < width; ++c)
    {
      // The cells are stored row by row: with a width of 10, row 2 and column 3 read entry 23.
      const Json::ArrayIndex index = static_cast<Json::ArrayIndex>(static_cast<std::uint64_t>(r) * width + c);
      if (index >= data.size())
        return;
      const TileNumber number(StoredNumber(data[index]));
      rows[r][c] = number.tile;
      flips[r][c] = number.flags;
    }
  }
}

// The cache keeps the grid of a path's first request, so the sheet may be cut otherwise than this
// tileset asks. That is only reported; Draw then goes by the sheet's own frame count.
void TileMap::ReportForeignGrid(const TextureSheet& sheet) const
{
  if (sheet.totalFrames == tileCount && sheet.columns == tilesetColumns && sheet.rows == tilesetRows)
    return;
  std::cout << "Tile map: the picture " << imagePath << " is already cut into " << sheet.totalFrames << " cells of "
            << sheet.columns << " columns, not the tileset's " << tileCount << " of " << tilesetColumns
            << "; the tiles are drawn from its cells, and those past them not at all" << std::endl;
}

glm::mat4 TileMap::CellMatrix(int row, int column) const
{
  // Columns run to the right and rows downwards: from x = 0 and y = 0 with a tile size of 2, row 1
  // and column 3 stand at (6, -2).
  const glm::vec3 position(x + static_cast<float>(column) * tileSize, y - static_cast<float>(row) * tileSize,
                           TileDepth);
  glm::mat4 model = glm::translate(glm::mat4(1.0f), position);
  model = glm::scale(model, glm::vec3(tileSize, tileSize, tileSize));
  // The flip is on the right, so it acts on the unit quad about its centre before scaling and
  // moving, and the tile stays in its cell.
  return model * TileNumber(flips[row][column]).FlipMatrix();
}

void TileMap::AddDepths(DepthOrder& order) const
{
  if (sprite && visible)
    order.AddAt(glm::vec3(x, y, TileDepth));
}

void TileMap::Draw(const glm::mat4& projection, SpriteBatch* batch, DrawnBlocks* drawn)
{
  if (!sprite || !visible)
    return;
  if (batch)
  {
    SpriteInstance instance;
    for (const TileCells::Cell& cell : cells.Of(*this))
    {
      // The map is mostly beside the window; a cell there would cost the rasteriser its corners and no pixel.
      const glm::mat4 matrix = projection * cell.model;
      // The frame test also keeps SetFrameNumber from raising below.
      if (cell.frame >= sheetFrames || QuadOutsideWindow(matrix))
        continue;
      if (drawn)
        drawn->AddQuad(matrix, sprite->Widening());
      // The frame must be chosen before Batch, which copies the sprite's current column and row
      // into the instance.
      sprite->SetFrameNumber(cell.frame);
      if (const GLuint texture = sprite->Batch(matrix, instance))
        batch->Add(texture, instance);
      else
        sprite->Draw(matrix);
    }
    // Draws what is still queued, so none of this map's tiles wait behind whatever is drawn next.
    batch->Flush();
    return;
  }
  for (std::size_t r = 0; r < rows.size(); ++r)
  {
    for (std::size_t c = 0; c < rows[r].size(); ++c)
    {
      const int tile = rows[r][c];
      // Stored tiles count from 1, with 0 for an empty cell: on a sheet of 12 frames, tile 12
      // shows frame 11 and tile 13 is skipped.
      if (tile == 0 || static_cast<unsigned>(tile) > sheetFrames)
        continue;
      sprite->SetFrameNumber(static_cast<unsigned>(tile - 1));
      const glm::mat4 matrix = projection * CellMatrix(static_cast<int>(r), static_cast<int>(c));
      if (drawn)
        drawn->AddQuad(matrix, sprite->Widening());
      sprite->Draw(matrix);
    }
  }
}

// Any tile but 0 is solid, even one past the sheet's frames that is never drawn, and whether or
// not the layer is visible. Places outside the grid are not solid, so callers need not clamp their
// row and column.
bool TileMap::IsSolid(int row, int column) const
{
  if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= rows.size())
    return false;
  const std::vector<int>& cells = rows[static_cast<std::size_t>(row)];
  return static_cast<std::size_t>(column) < cells.size() && cells[static_cast<std::size_t>(column)] != 0;
}
