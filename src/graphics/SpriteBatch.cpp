/*
 * Collects pictures as quads on the CPU and draws each run in one call. Add turns a picture into
 * four corners and queues them; Flush uploads the queue, draws it and empties it. The texture and
 * glow members describe the run now queued, so they may change only once that run is drawn.
 */
#include "graphics/SpriteBatch.h"

#include "core/Error.h"
#include "graphics/TextureQuad.h"

#include <cstddef>
#include <cstdint>

namespace
{
const void* Offset(std::size_t bytes)
{
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}
}

SpriteBatch::SpriteBatch()
{
  constexpr GLsizei Stride = sizeof(Corner);
  // The instance lies inside each corner, after position and texCoord, so its members' offsets are
  // added to this one.
  constexpr std::size_t Instance = offsetof(Corner, instance);
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);

  // The pointer call records the buffer bound at that moment, so the buffer is bound first, though
  // it holds no data yet.
  glVertexAttribPointer(ShaderSpriteBatch::Position, 3, GL_FLOAT, GL_FALSE, Stride, Offset(offsetof(Corner, position)));
  glVertexAttribPointer(ShaderSpriteBatch::TexCoord, 2, GL_FLOAT, GL_FALSE, Stride, Offset(offsetof(Corner, texCoord)));
  // Column 2, for example, goes to location 4 and starts 32 bytes into the matrix.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(ShaderSpriteBatch::Transformation + column, 4, GL_FLOAT, GL_FALSE, Stride,
                          Offset(Instance + offsetof(SpriteInstance, transformation) + column * sizeof(glm::vec4)));
  glVertexAttribPointer(ShaderSpriteBatch::Color, 4, GL_FLOAT, GL_FALSE, Stride,
                        Offset(Instance + offsetof(SpriteInstance, color)));
  glVertexAttribIPointer(ShaderSpriteBatch::TotalFrames, 2, GL_UNSIGNED_INT, Stride,
                         Offset(Instance + offsetof(SpriteInstance, totalFrames)));
  glVertexAttribIPointer(ShaderSpriteBatch::CurrentFrame, 2, GL_UNSIGNED_INT, Stride,
                         Offset(Instance + offsetof(SpriteInstance, currentFrame)));
  for (GLuint location = ShaderSpriteBatch::Position; location <= ShaderSpriteBatch::CurrentFrame; ++location)
    glEnableVertexAttribArray(location);

  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  CheckOpenGL("SpriteBatch", "SpriteBatch()", "Encountered while setting up the corner attributes.");
}

SpriteBatch::~SpriteBatch()
{
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void SpriteBatch::Add(GLuint pictureTexture, const SpriteInstance& instance)
{
  // Flush reads texture and glow, so it must run before they are overwritten below. With nothing
  // queued it returns at once.
  if (pictureTexture != texture || instance.additive != glow)
    Flush();
  texture = pictureTexture;
  glow = instance.additive;
  for (const auto& corner : TextureQuad)
    corners.push_back({{corner[0], corner[1], corner[2]}, {corner[3], corner[4]}, instance});
}

void SpriteBatch::Flush()
{
  if (corners.empty())
    return;
  (glow ? glowProgram : program).Use();
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vertexArray);
  indices.Bind(corners.size() / 4);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Corner)), corners.data(),
               GL_STREAM_DRAW);
  // Four corners and six indices a picture: three pictures queue 12 corners and draw 18 indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(corners.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  corners.clear();
  ++draws;
  CheckOpenGL("SpriteBatch", "Flush", "Encountered while drawing a run of pictures.");
}
