#pragma once

#include <glm/glm.hpp>

// A particle emitter drawn by its space's renderer.
class Emitter
{
public:
  void Draw(const glm::mat4& projection);
};
