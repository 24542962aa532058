/*
 * Reads the pool's three shared quads back from GL and compares them with literal vertex lists,
 * checks that the pool refuses a second start or a second purge, and draws the screen quad once to
 * see where its corners land. The pools are already filled when a test body begins. The readback
 * helpers bind a buffer, query it and go back to binding 0. Each test ends by asking for the GL
 * error, so a failed call shows up even where the values happen to match.
 */
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"
#include "support/RaisesError.h"

#include "graphics/Graphic.h"
#include "graphics/GraphicPool.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderScreen.h"

#include <vector>

namespace
{
// The count is in floats, not bytes, and must not exceed what the buffer holds: GL refuses an
// overlong read, and the vector would keep its initial zeros.
std::vector<float> VertexData(Graphic* graphic, std::size_t count)
{
  std::vector<float> data(count);
  glBindBuffer(GL_ARRAY_BUFFER, graphic->vertexBuffer);
  glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(float)), data.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return data;
}

// Used here for GL_ARRAY_BUFFER only. With GL_ELEMENT_ARRAY_BUFFER the last bind would detach the
// index buffer of a bound vertex array.
GLint BufferSize(GLenum target, GLuint buffer)
{
  GLint size = 0;
  glBindBuffer(target, buffer);
  glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
  glBindBuffer(target, 0);
  return size;
}
}

using GraphicPoolTest = GLContextFixture;

TEST_F(GraphicPoolTest, QuadsHoldTheirVerticesAndTheSharedIndexList)
{
  struct Case
  {
    const char* name;
    Graphic* graphic;
    // Corners run upper left, upper right, lower left, lower right. A vertex is x, y, z in the
    // default quad, x, y, z, u, v in the texture quad and x, y, u, v in the screen quad.
    std::vector<float> vertices;
  };
  const Case cases[] = {
    {"default", GraphicPool::defaultGraphic, {-0.5f, 0.5f, 0, 0.5f, 0.5f, 0, -0.5f, -0.5f, 0, 0.5f, -0.5f, 0}},
    {"texture", GraphicPool::textureGraphic, {-0.5f, 0.5f,  0, 0, 1, 0.5f, 0.5f,  0, 1, 1,
                                              -0.5f, -0.5f, 0, 0, 0, 0.5f, -0.5f, 0, 1, 0}},
    {"screen", GraphicPool::screenGraphic, {-1, 1, 0, 1, 1, 1, 1, 1, -1, -1, 0, 0, 1, -1, 1, 0}},
  };
  for (const Case& c : cases)
  {
    ASSERT_NE(c.graphic, nullptr) << c.name;
    EXPECT_EQ(VertexData(c.graphic, c.vertices.size()), c.vertices) << c.name;
    // The readback would miss surplus data, so the exact size is checked too: 12, 20 and 16 floats
    // make 48, 80 and 64 bytes.
    EXPECT_EQ(BufferSize(GL_ARRAY_BUFFER, c.graphic->vertexBuffer), static_cast<GLint>(c.vertices.size() * 4))
      << c.name;

    // The index buffer binding belongs to the vertex array, so it has to be queried before the
    // array is unbound below.
    glBindVertexArray(c.graphic->vertexArray);
    GLint indexBuffer = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indexBuffer);
    EXPECT_EQ(static_cast<GLuint>(indexBuffer), c.graphic->indexBuffer) << c.name;
    std::vector<GLuint> indices(6);
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, 24, indices.data());
    GLint indexBytes = 0;
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
    glBindVertexArray(0);
    // Two triangles share the edge from upper right to lower left. They wind opposite ways, so
    // face culling would drop one of them.
    EXPECT_EQ(indices, (std::vector<GLuint>{0, 1, 2, 1, 2, 3})) << c.name;
    EXPECT_EQ(indexBytes, 24) << c.name;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GraphicPoolTest, MisuseRaisesAndAPurgedPoolStartsAgainWithFreshBuffers)
{
  Graphic* before = GraphicPool::defaultGraphic;
  // Kept as a number, so GL can be asked about the buffer after the purge without touching the
  // graphic.
  const GLuint buffer = before->vertexBuffer;
  EXPECT_TRUE(RaisesError([&] { GraphicPool::Initialize(); }, "GraphicPool", "Initialize",
                          std::vector<std::string>{"GraphicPool has already been initialized.",
                                                   "Only one initialization is needed for the GraphicPool"}));
  EXPECT_EQ(GraphicPool::defaultGraphic, before);
  EXPECT_EQ(glIsBuffer(buffer), GL_TRUE);

  ShaderPool::Purge();
  GraphicPool::Purge();
  EXPECT_FALSE(GraphicPool::IsInitialized());
  EXPECT_EQ(GraphicPool::defaultGraphic, nullptr);
  EXPECT_EQ(GraphicPool::screenGraphic, nullptr);
  EXPECT_EQ(glIsBuffer(buffer), GL_FALSE);
  EXPECT_TRUE(RaisesError([&] { GraphicPool::Purge(); }, "GraphicPool", "Purge",
                          std::vector<std::string>{"GraphicPool must be Initialized before it can be Purged."}));

  GraphicPool::Initialize();
  ShaderPool::Initialize();
  ASSERT_NE(GraphicPool::defaultGraphic, nullptr);
  EXPECT_EQ(glIsVertexArray(GraphicPool::textureGraphic->vertexArray), GL_TRUE);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GraphicPoolTest, ScreenQuadDrawnWithTheScreenProgramCoversTheWholeViewport)
{
  // A 2 × 2 texture, one colour per quarter, stretched over the window by the screen program.
  const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Only level 0 is uploaded, and the default minifying filter needs mipmaps, so the texture would
  // be incomplete without this. Nearest sampling also keeps each quarter one flat colour.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  ShaderPool::screenShader->Use();
  GraphicPool::screenGraphic->Draw();
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &texture);

  const int right = EngineGlobals::drawableWidth - 1;
  const int top = EngineGlobals::drawableHeight - 1;
  // Texture row 0 (red, green) is the bottom of a frame-buffer picture.
  EXPECT_EQ(ReadPixel(0, 0), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(ReadPixel(right, 0), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(ReadPixel(0, top), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(ReadPixel(right, top), (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
