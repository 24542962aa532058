#pragma once

#include "graphics/GraphicSprite.h"
#include "graphics/TextureSheetSprite.h"
#include "graphics/TextureSprite.h"

#include <memory>

class GraphicShader;
class ShaderTexture;
class ShaderTextureSheet;
class Texture;
class TextureSheet;

// Makes sprites for an owner: an object takes its sprite with Object::SetSprite, a tile map or a state
// keeps its own; the sprite is freed with its owner.
std::unique_ptr<GraphicSprite> CreateGraphicSprite(GraphicShader* shader);
std::unique_ptr<TextureSprite> CreateTextureSprite(ShaderTexture* shader, Texture* texture);
std::unique_ptr<TextureSheetSprite> CreateTextureSheetSprite(ShaderTextureSheet* shader, TextureSheet* sheet);
