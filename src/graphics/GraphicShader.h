#pragma once

#include "graphics/Shader.h"

class Graphic;

// Draws the untextured quad in one colour.
class GraphicShader : public Shader
{
public:
  GraphicShader(const std::string& vertexPath, const std::string& fragmentPath, Graphic* defaultGraphic);

  GLint position = -1;
  GLint transformation = -1;
  GLint in_color = -1;
};
