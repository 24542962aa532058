/*
 * Uploads the shared corner table and its indices once, then draws that quad on request.
 */
#include "graphics/TextureGraphic.h"

#include "graphics/QuadIndices.h"
#include "graphics/TextureQuad.h"

TextureGraphic::TextureGraphic()
{
  PrepBuffer(&TextureQuad[0][0], sizeof(TextureQuad) / sizeof(float), QuadIndices);
}

void TextureGraphic::Draw()
{
  DrawQuad("TextureGraphic", "Draw");
}
