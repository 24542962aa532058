#include "graphics/TextureGraphic.h"

#include "graphics/QuadIndices.h"

namespace
{
constexpr float Vertices[] = {
  -0.5f, 0.5f,  0.0f, 0.0f, 1.0f,
  0.5f,  0.5f,  0.0f, 1.0f, 1.0f,
  -0.5f, -0.5f, 0.0f, 0.0f, 0.0f,
  0.5f,  -0.5f, 0.0f, 1.0f, 0.0f,
};
}

TextureGraphic::TextureGraphic()
{
  PrepBuffer(Vertices, sizeof(Vertices) / sizeof(float), QuadIndices);
}

void TextureGraphic::Draw()
{
  DrawQuad("TextureGraphic", "Draw");
}
