/*
 * Uploads the corners of a unit square once, on construction, and draws them through the buffer
 * handling shared with the other quads.
 */
#include "graphics/DefaultGraphic.h"

#include "graphics/QuadIndices.h"

namespace
{
constexpr float Vertices[] = {
  -0.5f, 0.5f,  0.0f,
  0.5f,  0.5f,  0.0f,
  -0.5f, -0.5f, 0.0f,
  0.5f,  -0.5f, 0.0f,
};
}

DefaultGraphic::DefaultGraphic()
{
  PrepBuffer(Vertices, sizeof(Vertices) / sizeof(float), QuadIndices);
}

void DefaultGraphic::Draw()
{
  DrawQuad("TextureGraphic", "Draw");
}
