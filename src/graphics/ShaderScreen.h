#pragma once

#include "graphics/Shader.h"

// Copies a full-window texture (the off-screen frame) onto the screen quad.
class ShaderScreen : public Shader
{
public:
  ShaderScreen(const std::string& vertexPath, const std::string& fragmentPath);

  GLint in_position = -1;
  GLint in_texCoord = -1;
  GLint screen = -1;
};
