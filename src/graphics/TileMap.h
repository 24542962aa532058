#pragma once

#include <glm/glm.hpp>

// A tile layer of a level, drawn by its space's renderer.
class TileMap
{
public:
  void Draw(const glm::mat4& projection);
};
