/*
 * Reads the window's back buffer into memory as RGB bytes and writes them out as a PNG, throwing
 * when that fails.
 */
#include "graphics/WindowPicture.h"

#include "core/EngineGlobals.h"
#include "core/Error.h"

#include <GL/glew.h>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

void SaveWindowPicture(const std::string& path)
{
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(EngineGlobals::window, &width, &height);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The buffer has no padding between rows. At a width of 5 a row takes 15 bytes, but the default
  // alignment of 4 would make it 16 and write past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run bottom up, a picture's top down.
  stbi_flip_vertically_on_write(1);
  if (width <= 0 || height <= 0 || !stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3))
  {
    Error error("WindowPicture", "SaveWindowPicture");
    error.Add("Could not write the picture: " + path);
    throw error;
  }
}
