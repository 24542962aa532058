#include "core/WindowIcon.h"

#include "graphics/TextureImage.h"

#include <SDL2/SDL.h>
#include <iostream>

namespace
{
// Window systems show icons at 16 to 256 pixels; a larger picture is not an icon.
constexpr int LongestSide = 512;
constexpr int BytesPerPixel = 4;
}

namespace WindowIcon
{
const char* const Picture = "Resources/Visual/General/icon.png";

bool Set(SDL_Window* window, const std::string& path)
{
  TextureImage image;
  if (image.Load(path, LongestSide) != TextureImage::Result::Decoded)
  {
    std::cout << "Window icon: \"" << path << "\" is not a PNG picture of at most " << LongestSide
              << " pixels a side; the window keeps the system's icon" << std::endl;
    return false;
  }
  // The surface only borrows the pixels, which the image keeps until the icon has been handed over.
  SDL_Surface* icon =
    SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image.Pixels()), image.width, image.height,
                                       BytesPerPixel * 8, BytesPerPixel * image.width, SDL_PIXELFORMAT_RGBA32);
  if (!icon)
  {
    std::cout << "Window icon: \"" << path << "\": " << SDL_GetError() << std::endl;
    return false;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
  return true;
}
}
