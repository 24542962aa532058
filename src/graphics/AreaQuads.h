#pragma once

#include "graphics/PixelRect.h"
#include "graphics/QuadIndexBuffer.h"

#include <GL/glew.h>
#include <vector>

class ShaderScreen;

// Rectangles of the window drawn as one mesh of quads laid out as the screen quad (x, y, u, v), so the
// screen program composites the frame there in one draw however many there are. Scissored draws of the
// screen quad, one a rectangle, cost a software rasteriser tens of microseconds each.
class AreaQuads
{
public:
  // Laid out for the program that composites the frame.
  explicit AreaQuads(const ShaderScreen& program);
  ~AreaQuads();
  AreaQuads(const AreaQuads&) = delete;
  AreaQuads& operator=(const AreaQuads&) = delete;

  // Draws the rectangles of a width × height window with the program in use, each sampling the
  // texture where the screen quad would.
  void Draw(const std::vector<PixelRect>& areas, int width, int height);

private:
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  QuadIndexBuffer indices;
  std::vector<float> vertices;
};
