#pragma once

#include "graphics/Sprite.h"

class GraphicShader;

// An untextured square in one colour.
class GraphicSprite final : public Sprite
{
public:
  explicit GraphicSprite(GraphicShader* shader);
  void Draw(const glm::mat4& matrix) override;
};
