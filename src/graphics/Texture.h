#pragma once

#include <GL/glew.h>
#include <string>

// One PNG image in GPU memory (RGBA, 8 bits a channel, the image's top row as texture row 0).
class Texture
{
public:
  // Raises when the file does not decode or the upload fails.
  explicit Texture(const std::string& path);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  GLuint id = 0;
  float aspectRatio = 1.0f;
  int width = 0;
  int height = 0;
  std::string path;
};
