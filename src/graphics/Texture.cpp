#include "graphics/Texture.h"

#include "core/Error.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace
{
constexpr int Channels = 4;

[[noreturn]] void RaiseLoadError(const std::string& path, GLenum code)
{
  OpenGLError error("Texture", "Texture()");
  AddOpenGLError(error, code);
  error.Add("Occured while loading texture data.");
  error.Add("- The following file did not load - ");
  error.Add(path);
  throw error;
}
}

Texture::Texture(const std::string& path) : path(path)
{
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

  // Rows arrive top first and stay that way; the texture shaders turn the picture the right way up.
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, nullptr, Channels);
  if (!pixels)
  {
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &id);
    RaiseLoadError(path, GL_NO_ERROR);
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  stbi_image_free(pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  aspectRatio = static_cast<float>(width) / static_cast<float>(height);

  const GLenum code = glGetError();
  if (code != GL_NO_ERROR)
  {
    glDeleteTextures(1, &id);
    RaiseLoadError(path, code);
  }
}

Texture::~Texture()
{
  glDeleteTextures(1, &id);
}
