#pragma once

#include <GL/glew.h>
#include <string>

class TextureImage;

// One PNG image in GPU memory (RGBA, 8 bits a channel, the image's top row as texture row 0).
class Texture
{
public:
  // Uploads the picture loaded from path; raises when it did not decode or the upload fails.
  Texture(const std::string& path, const TextureImage& image);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  GLuint id = 0;
  float aspectRatio = 1.0f;
  int width = 0;
  int height = 0;
  std::string path;
};
