#pragma once

#include "graphics/ShaderTexture.h"

// The texture program that shows one cell of a sheet.
class ShaderTextureSheet : public ShaderTexture
{
public:
  explicit ShaderTextureSheet(Graphic* textureGraphic);

  GLint totalFrames = -1;
  GLint currentFrame = -1;
};
