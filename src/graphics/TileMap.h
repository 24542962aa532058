#pragma once

#include "graphics/TextureSheetSprite.h"
#include "graphics/TileCells.h"
#include "spaces/TilesetInfo.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <json/json.h>
#include <memory>
#include <string>
#include <vector>

class DepthOrder;
class DrawnBlocks;
class Object;
class ObjectManager;
class SpriteBatch;

// One tile layer of a level: a grid of tileset frames drawn with one shared sheet sprite, and a "Tile"
// object that stands for the layer in the physics world.
class TileMap
{
public:
  // Reads "x", "y", "width", "height", "visible" and "data" of the layer. Entries of "data" that are not tile
  // numbers, or that are missing, count as empty cells; the level file reader reports them beforehand.
  TileMap(const Json::Value& layer, ObjectManager& objects, const TilesetInfo& tileset);
  TileMap(const TileMap&) = delete;
  TileMap& operator=(const TileMap&) = delete;

  // Tile (r, c) is centred at (x + c·s, y − r·s, −8), s the tile size, mirrored as the editor says.
  // A layer hidden in the editor draws nothing. With a batch the layer is one draw of its kept cells;
  // without, one draw a tile. Given blocks, marks every cell drawn on them.
  void Draw(const glm::mat4& projection, SpriteBatch* batch = nullptr, DrawnBlocks* drawn = nullptr);
  // Adds the one depth every tile of the layer lies at, unless the layer is hidden or has no picture.
  void AddDepths(DepthOrder& order) const;
  // The model matrix of the cell before the projection (the same one Draw uses).
  glm::mat4 CellMatrix(int row, int column) const;
  // False outside the grid.
  bool IsSolid(int row, int column) const;

  std::vector<std::vector<int>> rows;  // tile numbers without flip bits; 0 = empty, n = frame n − 1
  std::vector<std::vector<std::uint32_t>> flips;  // the editor's flip bits of each cell
  unsigned tilesetRows = 0;
  unsigned tilesetColumns = 0;
  unsigned tileCount = 0;
  float tileSize = 0.0f;
  std::string imagePath;
  bool collides = false;
  // The layer's "visible"; hiding a layer does not change what is solid.
  bool visible = true;
  float x = 0.0f;
  float y = 0.0f;
  // The map's own sprite, freed with the map; null when the tileset image did not load: nothing is drawn.
  std::unique_ptr<TextureSheetSprite> sprite;
  Object* tileObject = nullptr;
  ObjectManager* objects = nullptr;

private:
  void ReadCells(const Json::Value& data, unsigned width, unsigned height);
  // Says so when the sheet the cache gave is not cut as this tileset is: the picture may have been cut into
  // other cells by an earlier use, as the first use fixes its grid.
  void ReportForeignGrid(const TextureSheet& sheet) const;

  TileCells cells;
  // The frames the sheet has; a tile past them is not drawn, as asking the sheet for it would fail the whole
  // frame's drawing. It still counts as land.
  unsigned sheetFrames = 0;
};
