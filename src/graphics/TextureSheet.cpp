/*
 * Adds a grid to a texture: the base class uploads the whole picture, and the constructor then
 * checks that the grid fits it and works out the shape of one cell.
 */
#include "graphics/TextureSheet.h"

#include "core/Error.h"

namespace
{
// Thrown once the Texture base is complete, so the base destructor runs and frees the uploaded
// picture.
[[noreturn]] void RaiseGridError(const std::string& message, const std::string& path)
{
  Error error("TextureSheet", "TextureSheet()");
  error.Add(message);
  error.Add("<Texture File>");
  error.Add(path);
  throw error;
}
}

TextureSheet::TextureSheet(const std::string& path, const TextureImage& image, unsigned totalFrames, unsigned columns,
                           unsigned rows)
  : Texture(path, image), totalFrames(totalFrames), columns(columns), rows(rows)
{
  // An empty grid would divide by zero below; content that asks for one gets a report instead.
  if (columns == 0 || rows == 0)
    RaiseGridError("A TextureSheet needs at least one column and one row.", path);
  const unsigned pixelsWide = static_cast<unsigned>(width);
  const unsigned pixelsHigh = static_cast<unsigned>(height);
  if (pixelsWide % columns != 0)
    RaiseGridError("The given texture does not split evenly with the number of columns specified along its width.", path);
  if (pixelsHigh % rows != 0)
    RaiseGridError("The given texture does not split evenly with the number of rows specified along its height.", path);
  // The last cells may stay unused: a grid of 4 by 2 accepts 7 frames but not 9.
  if (columns * rows < totalFrames)
    RaiseGridError("The given total frames is larger than the number of frames that can exist on the TextureSheet "
                   "with the number of rows and columns specified.",
                   path);
  // Both divisions are exact after the checks above: 256 x 128 pixels in 4 columns and 2 rows give
  // cells of 64 x 64 and a ratio of 1.
  frameAspectRatio = static_cast<float>(pixelsWide / columns) / static_cast<float>(pixelsHigh / rows);
}
