/*
 * Turns pixel rectangles of the window into one indexed mesh and draws it in a single call. The
 * constructor records the program's attribute layout in the vertex array, so Draw only binds that
 * array, refills the vertex buffer and issues the draw. Both need a current OpenGL context.
 */
#include "graphics/AreaQuads.h"

#include "core/Error.h"
#include "graphics/ShaderScreen.h"

AreaQuads::AreaQuads(const ShaderScreen& program)
{
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  program.SetLayoutOf(vertexArray, vertexBuffer);
  CheckOpenGL("AreaQuads", "AreaQuads()", "Encountered while setting up the area quads.");
}

AreaQuads::~AreaQuads()
{
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void AreaQuads::Draw(const std::vector<PixelRect>& areas, int width, int height)
{
  if (areas.empty())
    return;
  vertices.clear();
  for (const PixelRect& area : areas)
  {
    // Pixel edges become fractions of the window, which serve as texture coordinates: x 320 and
    // width 640 in a window 1280 wide give 0.25 and 0.75, placed at -0.5 and 0.5 on the screen.
    const float left = static_cast<float>(area.x) / static_cast<float>(width);
    const float right = static_cast<float>(area.x + area.width) / static_cast<float>(width);
    const float bottom = static_cast<float>(area.y) / static_cast<float>(height);
    const float top = static_cast<float>(area.y + area.height) / static_cast<float>(height);
    // The corners in the order the screen quad has them, which its indices take: top left, top right,
    // bottom left, bottom right. A window coordinate u is 2u - 1 on the screen.
    const float corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    for (const auto& corner : corners)
      vertices.insert(vertices.end(), {corner[0] * 2.0f - 1.0f, corner[1] * 2.0f - 1.0f, corner[0], corner[1]});
  }
  glBindVertexArray(vertexArray);
  // The vertex array must be bound first, as it records the index buffer binding.
  indices.Bind(areas.size());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(areas.size() * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  CheckOpenGL("AreaQuads", "Draw", "Encountered while drawing the areas.");
}
