#pragma once

#include <GL/glew.h>

// One quad in GPU memory: a vertex array, its vertex buffer and its index buffer.
// The programs that draw it set the attribute pointers on its vertex array.
class Graphic
{
public:
  virtual void Draw() = 0;
  // Deletes the two buffers and the vertex array.
  void Purge();

  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;

protected:
  // The pool frees each graphic as its own class, never through this base.
  ~Graphic() = default;

  void PrepBuffer(const float* vertices, unsigned floatCount, const GLuint* indices);
  // Binds the vertex array, draws the two triangles and unbinds; raises under the given names.
  void DrawQuad(const char* file, const char* function);
};
