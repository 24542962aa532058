#pragma once

#include "graphics/Texture.h"

// A texture cut into a grid of equal cells, numbered row by row from the top-left cell.
class TextureSheet : public Texture
{
public:
  // Raises when the picture loaded from path did not decode or the grid does not split it evenly.
  TextureSheet(const std::string& path, const TextureImage& image, unsigned totalFrames, unsigned columns,
               unsigned rows);

  unsigned totalFrames = 0;
  unsigned columns = 1;
  unsigned rows = 1;
  float frameAspectRatio = 1.0f;
};
