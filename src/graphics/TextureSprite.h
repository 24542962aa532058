#pragma once

#include "graphics/Sprite.h"

class ShaderTexture;
class Texture;

// A whole image on the textured quad, widened to keep the image's proportions.
class TextureSprite final : public Sprite
{
public:
  TextureSprite(ShaderTexture* shader, Texture* texture);
  void Draw(const glm::mat4& matrix) override;
  float Widening() const override;
  GLuint Batch(const glm::mat4& matrix, SpriteInstance& instance) const override;

  Texture* texture;
};
