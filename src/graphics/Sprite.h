#pragma once

#include <glm/glm.hpp>

class Shader;

// The drawable half of an object; the renderer draws it with the full projection × view × model matrix.
class Sprite
{
public:
  virtual void Draw(const glm::mat4& matrix) = 0;

  bool visible = true;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  // Textured kinds draw glowing when set; the untextured square ignores it.
  bool additive = false;
  Shader* shader = nullptr;

protected:
  // Sprites live in process-wide registries until exit and are never deleted through this base.
  ~Sprite() = default;
};
