/*
 * Keeps one element buffer whose contents Bind rebuilds and uploads only when more quads are asked
 * for than it already names; otherwise binding is all it does.
 */
#include "graphics/QuadIndexBuffer.h"

#include "graphics/QuadIndices.h"

#include <algorithm>
#include <vector>

QuadIndexBuffer::QuadIndexBuffer()
{
  glGenBuffers(1, &buffer);
}

QuadIndexBuffer::~QuadIndexBuffer()
{
  glDeleteBuffers(1, &buffer);
}

void QuadIndexBuffer::Bind(std::size_t quads)
{
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
  if (quads <= named)
    return;
  // At least doubling keeps rebuilds rare: with 100 named, asking for 101 names 200.
  named = std::max(quads, named * 2);
  std::vector<GLuint> indices;
  indices.reserve(named * 6);
  for (std::size_t quad = 0; quad < named; ++quad)
    for (const GLuint index : QuadIndices)
      indices.push_back(static_cast<GLuint>(quad * 4) + index);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);
}
