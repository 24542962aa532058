#pragma once

#include "graphics/Shader.h"

// Copies a full-window texture (the off-screen frame) onto the screen quad.
class ShaderScreen : public Shader
{
public:
  ShaderScreen(const std::string& vertexPath, const std::string& fragmentPath);
  // Lays out a mesh of screen-quad vertices (x, y, u, v) other than the screen graphic for this program.
  void SetLayoutOf(GLuint vertexArray, GLuint vertexBuffer) const;

  GLint in_position = -1;
  GLint in_texCoord = -1;
  GLint screen = -1;
};
