/*
 * Uploads a rectangle covering all of clip space and draws it; v grows upward with y, from 0 to 1.
 */
#include "graphics/GraphicScreen.h"

#include "graphics/QuadIndices.h"

namespace
{
constexpr float Vertices[] = {
  -1.0f, 1.0f,  0.0f, 1.0f,
  1.0f,  1.0f,  1.0f, 1.0f,
  -1.0f, -1.0f, 0.0f, 0.0f,
  1.0f,  -1.0f, 1.0f, 0.0f,
};
}

GraphicScreen::GraphicScreen()
{
  PrepBuffer(Vertices, sizeof(Vertices) / sizeof(float), QuadIndices);
}

void GraphicScreen::Draw()
{
  DrawQuad("Graphic", "GraphicScreen::Draw");
}
