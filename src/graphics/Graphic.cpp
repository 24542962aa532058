/*
 * Creates, draws and deletes the OpenGL objects behind a quad of two triangles. PrepBuffer must
 * run before DrawQuad, and all of it needs a current OpenGL context.
 */
#include "graphics/Graphic.h"

#include "core/Error.h"

namespace
{
constexpr GLsizeiptr IndexBytes = 6 * sizeof(GLuint);
}

void Graphic::PrepBuffer(const float* vertices, unsigned floatCount, const GLuint* indices)
{
  // Clears a pending error so it is not blamed on the calls below.
  glGetError();
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);

  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floatCount * sizeof(float)), vertices, GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, IndexBytes, indices, GL_STATIC_DRAW);

  // Unbound before the index buffer, because the vertex array records that binding and would
  // otherwise lose its indices.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  CheckOpenGL("Graphic", "PrepBuffer", "Encountered while creating buffers.");
}

void Graphic::Purge()
{
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
  CheckOpenGL("Graphic", "Purge", "Problem encountered while deleting vertex buffers and array.");
}

void Graphic::DrawQuad(const char* file, const char* function)
{
  glBindVertexArray(vertexArray);
  // With an index buffer bound, the null pointer means offset 0 into it.
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  CheckOpenGL(file, function, "");
}
