/*
 * Builds each kind of sprite from a shader and its picture, and hands sole ownership to the
 * caller; shader and picture stay plain pointers.
 */
#include "graphics/SpriteRegistry.h"

std::unique_ptr<GraphicSprite> CreateGraphicSprite(GraphicShader* shader)
{
  return std::make_unique<GraphicSprite>(shader);
}

std::unique_ptr<TextureSprite> CreateTextureSprite(ShaderTexture* shader, Texture* texture)
{
  return std::make_unique<TextureSprite>(shader, texture);
}

std::unique_ptr<TextureSheetSprite> CreateTextureSheetSprite(ShaderTextureSheet* shader, TextureSheet* sheet)
{
  return std::make_unique<TextureSheetSprite>(shader, sheet);
}
