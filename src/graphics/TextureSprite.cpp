/*
 * Shows a whole picture, either through its own draw call or as an instance for a batch. Draw and
 * Batch apply the same widening, colour and glow, so both paths agree. Without a texture, Draw
 * does nothing and Batch returns 0.
 */
#include "graphics/TextureSprite.h"

#include "core/Error.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicPool.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderTexture.h"
#include "graphics/SpriteInstance.h"
#include "graphics/Texture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

TextureSprite::TextureSprite(ShaderTexture* textureShader, Texture* texture) : texture(texture)
{
  shader = textureShader;
}

void TextureSprite::Draw(const glm::mat4& matrix)
{
  auto* program = static_cast<ShaderTexture*>(shader);
  // An image that failed to load was reported once by the cache; its sprite draws nothing.
  if (!program || !texture)
    return;
  // The scale acts on the unit quad first: a picture of 200 x 100 pixels with an aspect ratio of 2
  // spans -1 to 1 across and -0.5 to 0.5 upwards, before the matrix places it.
  const glm::mat4 widened = glm::scale(matrix, glm::vec3(Widening(), 1.0f, 1.0f));
  program->Use();
  glUniformMatrix4fv(program->transformation, 1, GL_FALSE, glm::value_ptr(widened));
  glUniform4fv(program->in_color, 1, glm::value_ptr(color));
  glUniform1i(program->additive, additive ? 1 : 0);
  CheckOpenGL("TextureSprite", "Draw", "Encountered while setting the ShaderTexture's color uniform.");
  glBindTexture(GL_TEXTURE_2D, texture->id);
  GraphicPool::textureGraphic->Draw();
}

float TextureSprite::Widening() const
{
  return texture ? texture->aspectRatio : 1.0f;
}

GLuint TextureSprite::Batch(const glm::mat4& matrix, SpriteInstance& instance) const
{
  if (!texture || shader != ShaderPool::textureShader)
    return 0;
  instance.transformation = glm::scale(matrix, glm::vec3(Widening(), 1.0f, 1.0f));
  instance.color = color;
  // The caller may reuse one instance for many sprites, so the single cell is written out and not
  // left to the defaults.
  instance.totalFrames = glm::uvec2(1u, 1u);
  instance.currentFrame = glm::uvec2(0u, 0u);
  instance.additive = additive;
  return texture->id;
}
