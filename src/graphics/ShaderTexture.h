#pragma once

#include "graphics/Shader.h"

class Graphic;

// Draws a texture on the textured quad, tinted by a colour, blended normally or additively.
class ShaderTexture : public Shader
{
public:
  ShaderTexture(const std::string& vertexPath, const std::string& fragmentPath, Graphic* textureGraphic);

  GLint position = -1;
  GLint in_texCoord = -1;
  GLint transformation = -1;
  GLint in_color = -1;
  GLint additive = -1;
  GLint texture = -1;
};
