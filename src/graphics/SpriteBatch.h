#pragma once

#include "graphics/QuadIndexBuffer.h"
#include "graphics/ShaderSpriteBatch.h"
#include "graphics/SpriteInstance.h"

#include <GL/glew.h>
#include <vector>

// Gathers consecutive pictures that share a texture and glow alike and draws them as one draw of their
// quads, in the order they came, so depth and blending see them as drawn one by one. Each quad's four
// corners carry the picture's matrix and the rest, and the program works each corner out as the picture
// programs do.
class SpriteBatch
{
public:
  // Raises when the batch program does not build; the render pool then draws every picture alone.
  SpriteBatch();
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Queues a picture; one of another texture, or that glows where the run does not or the other way
  // round, draws the queued run first.
  void Add(GLuint texture, const SpriteInstance& instance);
  // Draws the queued run, if any. Call it before anything else draws, and at the end of the list.
  void Flush();

  // How many draws the batch has made, for tests and benchmarks.
  int draws = 0;

private:
  struct Corner
  {
    float position[3];
    float texCoord[2];
    // Its glow is not read per corner: it picks the run's program.
    SpriteInstance instance;
  };

  ShaderSpriteBatch program{false};
  ShaderSpriteBatch glowProgram{true};
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  QuadIndexBuffer indices;
  GLuint texture = 0;
  bool glow = false;
  std::vector<Corner> corners;
};
