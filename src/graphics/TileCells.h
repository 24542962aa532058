#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class TileMap;

// A tile layer's drawn cells (frame and model matrix, in drawing order), kept between frames and made
// again only when the layer's tiles, flips, place or tile size change (a wall broken, a tile painted).
class TileCells
{
public:
  struct Cell
  {
    unsigned frame;
    glm::mat4 model;
  };

  // The cells as the map stands now.
  const std::vector<Cell>& Of(const TileMap& map);

private:
  bool Matches(const TileMap& map) const;

  std::vector<Cell> cells;
  std::vector<std::vector<int>> rows;
  std::vector<std::vector<std::uint32_t>> flips;
  glm::vec3 placement{0.0f};
};
