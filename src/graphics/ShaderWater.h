#pragma once

#include "graphics/Shader.h"

#include <glm/glm.hpp>

// The animated sea drawn over the whole frame before any space.
class ShaderWater : public Shader
{
public:
  ShaderWater();

  // The sea's colour at its crests and in its troughs, from now on.
  void SetColours(const glm::vec4& peak, const glm::vec4& trough);
  const glm::vec4& Peak() const { return peak; }
  const glm::vec4& Trough() const { return trough; }
  // The dark sea of the lose screen's and the pages' pictures, as their edges show it: a window of another
  // shape than theirs shows the sea around them.
  void SetNightSea();

  GLint in_position = -1;
  GLint in_texCoord = -1;
  GLint time = -1;
  GLint cameraPosition = -1;
  GLint frequency = -1;
  GLint speedMultiple = -1;
  GLint worldSize = -1;
  GLint viewSize = -1;
  GLint layers = -1;
  GLint peakColor = -1;
  GLint troughColor = -1;

private:
  // As the shader's own defaults have them until they are first set.
  glm::vec4 peak{0.0f, 0.5f, 1.0f, 1.0f};
  glm::vec4 trough{0.0f, 0.3f, 0.5f, 1.0f};
};
