#pragma once

class GraphicShader;
class GraphicSprite;
class ShaderTexture;
class ShaderTextureSheet;
class Texture;
class TextureSheet;
class TextureSheetSprite;
class TextureSprite;

// Makes sprites that live until the process exits: objects, renderers and tile maps keep plain
// pointers, and a sprite may outlive the object that shows it.
GraphicSprite* CreateGraphicSprite(GraphicShader* shader);
TextureSprite* CreateTextureSprite(ShaderTexture* shader, Texture* texture);
TextureSheetSprite* CreateTextureSheetSprite(ShaderTextureSheet* shader, TextureSheet* sheet);
