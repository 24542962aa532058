#pragma once

#include <GL/glew.h>
#include <cstddef>

// An element buffer naming both triangles of each quad of four corners, grown as more quads are drawn at
// once: for meshes that hold a number of quads only known when they are drawn.
class QuadIndexBuffer
{
public:
  QuadIndexBuffer();
  ~QuadIndexBuffer();
  QuadIndexBuffer(const QuadIndexBuffer&) = delete;
  QuadIndexBuffer& operator=(const QuadIndexBuffer&) = delete;

  // Binds it to the bound vertex array, naming at least this many quads.
  void Bind(std::size_t quads);

private:
  GLuint buffer = 0;
  std::size_t named = 0;
};
