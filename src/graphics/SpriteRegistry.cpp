#include "graphics/SpriteRegistry.h"

#include "graphics/GraphicSprite.h"
#include "graphics/TextureSheetSprite.h"
#include "graphics/TextureSprite.h"

#include <memory>
#include <vector>

namespace
{
// One list per kind; a sprite is never freed before exit.
template <typename Kind, typename... Arguments>
Kind* Register(Arguments... arguments)
{
  static std::vector<std::unique_ptr<Kind>> registry;
  registry.push_back(std::make_unique<Kind>(arguments...));
  return registry.back().get();
}
}

GraphicSprite* CreateGraphicSprite(GraphicShader* shader)
{
  return Register<GraphicSprite>(shader);
}

TextureSprite* CreateTextureSprite(ShaderTexture* shader, Texture* texture)
{
  return Register<TextureSprite>(shader, texture);
}

TextureSheetSprite* CreateTextureSheetSprite(ShaderTextureSheet* shader, TextureSheet* sheet)
{
  return Register<TextureSheetSprite>(shader, sheet);
}
