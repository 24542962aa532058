#pragma once

#include <glm/glm.hpp>

// What one picture of a batched run needs, which the picture programs take as uniforms; the batch gives
// it to each corner of the picture's quad, and draws glowing pictures with a program of their own. A
// whole picture is a sheet of one cell.
struct SpriteInstance
{
  glm::mat4 transformation{1.0f};
  glm::vec4 color{1.0f};
  glm::uvec2 totalFrames{1u, 1u};
  glm::uvec2 currentFrame{0u, 0u};
  bool additive = false;
};
