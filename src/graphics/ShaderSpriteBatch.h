#pragma once

#include "graphics/Shader.h"

// The texture program with everything per picture read per instance, so a run of pictures sharing a
// texture is one draw. Its locations are fixed in the source; the checks find a program that failed.
class ShaderSpriteBatch : public Shader
{
public:
  // The program for pictures that glow, or for those that do not. Raises when it did not build.
  explicit ShaderSpriteBatch(bool glow);

  static constexpr GLuint Position = 0;
  static constexpr GLuint TexCoord = 1;
  // A matrix takes four locations, one a column.
  static constexpr GLuint Transformation = 2;
  static constexpr GLuint Color = 6;
  static constexpr GLuint TotalFrames = 7;
  static constexpr GLuint CurrentFrame = 8;
};
