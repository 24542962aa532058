#pragma once

#include "graphics/Sprite.h"

class ShaderTextureSheet;
class TextureSheet;

// One cell of a texture sheet on the textured quad.
class TextureSheetSprite final : public Sprite
{
public:
  TextureSheetSprite(ShaderTextureSheet* shader, TextureSheet* sheet);
  void Draw(const glm::mat4& matrix) override;
  float Widening() const override;
  GLuint Batch(const glm::mat4& matrix, SpriteInstance& instance) const override;
  // Selects the cell shown; raises for a frame past the sheet's last.
  void SetFrameNumber(unsigned frame);

  TextureSheet* sheet;
  unsigned column = 0;
  unsigned row = 0;
  unsigned currentFrame = 0;
};
