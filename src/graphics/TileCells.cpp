/*
 * Lists a tile map's non-empty cells with their matrices, rebuilding the list only when the stored
 * copies differ from the map.
 */
#include "graphics/TileCells.h"

#include "graphics/TileMap.h"

const std::vector<TileCells::Cell>& TileCells::Of(const TileMap& map)
{
  if (Matches(map))
    return cells;
  cells.clear();
  for (std::size_t r = 0; r < map.rows.size(); ++r)
    for (std::size_t c = 0; c < map.rows[r].size(); ++c)
    {
      const int tile = map.rows[r][c];
      if (tile != 0)
        cells.push_back({static_cast<unsigned>(tile - 1), map.CellMatrix(static_cast<int>(r), static_cast<int>(c))});
    }
  rows = map.rows;
  flips = map.flips;
  placement = glm::vec3(map.x, map.y, map.tileSize);
  return cells;
}

bool TileCells::Matches(const TileMap& map) const
{
  // Before the first build the copies are empty, so only a map without rows can match, and the
  // empty list is right for it.
  return placement == glm::vec3(map.x, map.y, map.tileSize) && rows == map.rows && flips == map.flips;
}
