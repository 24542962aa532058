/*
 * Turns a decoded image into an OpenGL texture, or throws an error that names the file. The
 * constructor first sorts out images that did not decode, then uploads the pixels and asks OpenGL
 * whether that worked. The texture lives as long as the object, so a context must be current both
 * when it is made and when it is destroyed.
 */
#include "graphics/Texture.h"

#include "core/Error.h"
#include "graphics/TextureImage.h"

namespace
{
const char* const NotLoaded = "- The following file did not load - ";

[[noreturn]] void RaiseLoadError(const std::string& path, GLenum code)
{
  OpenGLError error("Texture", "Texture()");
  AddOpenGLError(error, code);
  error.Add("Occured while loading texture data.");
  error.Add(NotLoaded);
  error.Add(path);
  throw error;
}

[[noreturn]] void RaiseTooLarge(const std::string& path, const TextureImage& image, int maxSide)
{
  Error error("Texture", "Texture()");
  error.Add("The image is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
            " pixels; the graphics card holds textures of at most " + std::to_string(maxSide) + " x " +
            std::to_string(maxSide) + ".");
  error.Add(NotLoaded);
  error.Add(path);
  throw error;
}
}

Texture::Texture(const std::string& path, const TextureImage& image) : path(path)
{
  // Rows arrive top first and stay that way; the texture shaders turn the picture the right way up.
  switch (image.result)
  {
  // Neither this case nor the next needs a break, because both helpers throw and never return. No
  // OpenGL call has failed here, hence the GL_NO_ERROR code.
  case TextureImage::Result::Unreadable: RaiseLoadError(path, GL_NO_ERROR);
  case TextureImage::Result::TooLarge: RaiseTooLarge(path, image, MaxTextureSide());
  case TextureImage::Result::Decoded: break;
  }
  width = image.width;
  height = image.height;

  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // No mipmaps: the linear filter never samples them, and making them cost a tenth of a second at start-up.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels());
  glBindTexture(GL_TEXTURE_2D, 0);
  aspectRatio = static_cast<float>(width) / static_cast<float>(height);

  const GLenum code = glGetError();
  if (code != GL_NO_ERROR)
  {
    // A destructor does not run for an object whose constructor throws, so the texture name is
    // freed here by hand.
    glDeleteTextures(1, &id);
    RaiseLoadError(path, code);
  }
}

Texture::~Texture()
{
  glDeleteTextures(1, &id);
}
