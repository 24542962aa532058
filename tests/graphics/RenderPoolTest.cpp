/*
 * Draws frames through RenderPool and checks them by what reaches the window or by the sizes GL
 * reports for the frame's storage; the camera's matrices are checked alone, without drawing. The
 * water tests follow one path: SetWater fills the uniforms and the clock, RenderFrame draws, Row
 * reads pixels back, and Greens, Crests and Shift turn them into numbers to compare. The drawable
 * size, the clock and the shader pointers are static state shared by the whole process, so the
 * code that changes them puts them back.
 */
#include "graphics/SceneFixture.h"
#include "support/CaptureStdout.h"

#include "graphics/Camera.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderWater.h"

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <vector>

namespace
{
// Asks GL for the size of level 0 instead of trusting RenderPool's own record. The width starts at
// 0, so a query GL rejects fails the comparison; the 2D binding is left at 0.
GLint TextureWidth(GLuint texture)
{
  GLint width = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glBindTexture(GL_TEXTURE_2D, 0);
  return width;
}

GLint RenderBufferWidth(GLuint renderBuffer)
{
  GLint width = 0;
  glBindRenderbuffer(GL_RENDERBUFFER, renderBuffer);
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return width;
}

// One row of the window, left to right.
std::vector<GLContextFixture::Pixel> Row(int y)
{
  const int width = EngineGlobals::drawableWidth;
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts y up from the bottom of the window, so row 0 is the lowest.
  glReadPixels(0, y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<GLContextFixture::Pixel> row;
  for (int x = 0; x < width; ++x)
  {
    const unsigned char* p = &rgba[static_cast<std::size_t>(x) * 4];
    row.push_back({p[0], p[1], p[2], p[3]});
  }
  return row;
}

// The program must be in use before its uniforms are set, and it keeps them until they are set
// again. The time goes through the engine's clock, not through a uniform set here. The water
// program must exist, which WaterTest::SetUp asserts.
void SetWater(float time, glm::vec2 camera, glm::vec2 worldSize, float frequency)
{
  ShaderWater* water = ShaderPool::waterShader;
  water->Use();
  glUniform2f(water->cameraPosition, camera.x, camera.y);
  glUniform2f(water->worldSize, worldSize.x, worldSize.y);
  glUniform1f(water->frequency, frequency);
  glUniform4f(water->peakColor, 0.0f, 0.5f, 1.0f, 1.0f);
  glUniform4f(water->troughColor, 0.0f, 0.3f, 0.5f, 1.0f);
  EngineGlobals::totalTime = time;
}

// Leaves one wave train in the sea, so a row of the window shows plain crests.
void OneWaveTrain()
{
  ShaderWater* water = ShaderPool::waterShader;
  water->Use();
  // GL silently ignores a uniform location of -1, so if the shader had no "layers" this call would
  // change nothing and raise no error.
  glUniform1i(glGetUniformLocation(water->programId, "layers"), 1);
}

std::vector<int> Greens(const std::vector<GLContextFixture::Pixel>& row)
{
  std::vector<int> greens;
  for (const GLContextFixture::Pixel& pixel : row)
    greens.push_back(pixel[1]);
  return greens;
}

// The crests along a row: the times its green (which the glint never saturates) rises through its mean.
int Crests(const std::vector<int>& greens)
{
  double sum = 0.0;
  for (int green : greens)
    sum += green;
  // For greens 1, 3, 1, 3 the mean is 2 and two rises are counted. A flat row gives 0, as no pixel
  // lies below the mean, and a row that begins above it does not count that first crest.
  const double mean = sum / static_cast<double>(greens.size());
  int crests = 0;
  for (std::size_t x = 1; x < greens.size(); ++x)
    if (greens[x - 1] < mean && greens[x] >= mean)
      ++crests;
  return crests;
}

// The shift, in pixels within ±limit, that best lays the later row over the earlier one
// (later[x] = earlier[x - shift]).
int Shift(const std::vector<int>& earlier, const std::vector<int>& later, int limit)
{
  int best = 0;
  // A negative value means no shift has been tried yet. Only a strictly smaller difference
  // replaces the best, so a tie keeps the lower shift.
  long bestDifference = -1;
  const int width = static_cast<int>(earlier.size());
  for (int shift = -limit; shift <= limit; ++shift)
  {
    long difference = 0;
    // Leaving out limit pixels at both ends keeps x - shift inside the row for every shift, and
    // compares each shift over the same number of pixels. Both rows must be equally long.
    for (int x = limit; x < width - limit; ++x)
      difference += std::abs(later[static_cast<std::size_t>(x)] - earlier[static_cast<std::size_t>(x - shift)]);
    if (bestDifference < 0 || difference < bestDifference)
    {
      bestDifference = difference;
      best = shift;
    }
  }
  return best;
}
}

TEST(CameraTest, MapsTheWorldCornerOfTheViewToTheWindowCorner)
{
  Camera camera;
  // A view 20 units high reaches 10 up from its centre and, at 16:9, 17.7778 across. The matrix
  // brings that x to 1.77778, and the aspect scale of 0.5625 brings it to 1.
  camera.SetHeight(20.0f);
  EXPECT_FALSE(camera.upToDate);
  camera.Update();
  EXPECT_TRUE(camera.upToDate);
  const float aspect = 1280.0f / 720.0f;
  const glm::mat4 base = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / aspect, 1.0f, 1.0f));
  const glm::vec4 corner = base * camera.matrix * glm::vec4(17.7778f, 10.0f, 0.0f, 1.0f);
  EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
  EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
  // A larger z is nearer the viewer.
  EXPECT_NEAR((camera.matrix * glm::vec4(0, 0, 2.0f, 1.0f)).z, -0.2f, 1e-6f);
  const glm::vec4 back = camera.inverse * camera.matrix * glm::vec4(3.0f, -4.0f, 0.0f, 1.0f);
  EXPECT_NEAR(back.x, 3.0f, 1e-5f);
  EXPECT_NEAR(back.y, -4.0f, 1e-5f);
}

using RenderPoolTest = SceneFixture;

TEST_F(RenderPoolTest, ACameraMarkedUpToDateKeepsItsOldView)
{
  Space& space = AddSpace(20.0f);
  space.renderer.Add(Square(Pixel{255, 0, 0, 255}), &AddTransform(0.0f, 0.0f, 0.0f, 2.0f));
  RenderFrame();
  EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f, 20.0f), Pixel{255, 0, 0, 255}));

  space.camera.position = glm::vec3(5.0f, 0.0f, 0.0f);
  RenderFrame();
  EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f, 20.0f), Pixel{255, 0, 0, 255})) << "not yet marked out of date";

  // Writing the position does not clear the flag; whoever moves the camera must do it. With the
  // camera at x = 5, the square at the world's origin shows 5 units left of the window's centre.
  space.camera.upToDate = false;
  RenderFrame();
  EXPECT_TRUE(Near(PixelAt(-5.0f, 0.0f, 20.0f), Pixel{255, 0, 0, 255})) << "the view followed the camera";
  EXPECT_FALSE(Near(PixelAt(0.0f, 0.0f, 20.0f), Pixel{255, 0, 0, 255}, 40));
}

TEST_F(RenderPoolTest, ResizedDrawableReallocatesTheFrameOnTheNextRender)
{
  const int width = EngineGlobals::drawableWidth;
  const int height = EngineGlobals::drawableHeight;
  EXPECT_EQ(TextureWidth(RenderPool::frameTexture), width);
  EXPECT_EQ(RenderBufferWidth(RenderPool::renderBuffer), width);

  // Only the globals change here, not the window; the new sizes are looked for after the next
  // frame is rendered.
  EngineGlobals::drawableWidth = width / 2;
  EngineGlobals::drawableHeight = height / 2;
  AddSpace(20.0f);
  RenderFrame();
  EXPECT_EQ(RenderPool::frameWidth, width / 2);
  EXPECT_EQ(TextureWidth(RenderPool::frameTexture), width / 2);
  EXPECT_EQ(RenderBufferWidth(RenderPool::renderBuffer), width / 2);

  // Going back to the saved size also checks that the frame can grow again.
  EngineGlobals::drawableWidth = width;
  EngineGlobals::drawableHeight = height;
  RenderFrame();
  EXPECT_EQ(TextureWidth(RenderPool::frameTexture), width);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderPoolTest, MissingProgramsAreReportedEachFrameInsteadOfCrashing)
{
  ShaderScreen* screen = RenderPool::screenShader;
  RenderPool::screenShader = nullptr;
  try
  {
    RenderPool::Render();
    // Reached only if Render did not throw. It does not end the test, so the program is still put
    // back below.
    ADD_FAILURE() << "rendered without a screen program";
  }
  catch (const Error& error)
  {
    EXPECT_EQ(error.File(), "RenderPool");
    EXPECT_EQ(error.Function(), "Render");
  }
  RenderPool::screenShader = screen;
  EXPECT_NO_THROW(RenderPool::Render());
}

class WaterTest : public SceneFixture
{
protected:
  void SetUp() override
  {
    SceneFixture::SetUp();
    // A fatal failure in SetUp skips the test's body, so SetWater never meets a null program.
    ASSERT_NE(ShaderPool::waterShader, nullptr) << "the water program did not build";
  }

  void TearDown() override
  {
    EngineGlobals::totalTime = 0.0f;
    SceneFixture::TearDown();
  }
};

TEST_F(WaterTest, WavesAreShadedBetweenTroughAndPeak)
{
  SetWater(3.0f, glm::vec2(0.0f), glm::vec2(35.5f, 20.0f), 0.3f);
  RenderFrame();
  std::set<int> blues;
  const int height = EngineGlobals::drawableHeight;
  for (int y : {height / 7, height / 2, height * 5 / 6})
    for (const Pixel& pixel : Row(y))
    {
      // Red is 0 in both colours, so it shows the glint alone. Green runs from 0.3 × 255 = 76.5 to
      // 127.5, plus up to 31 of glint; blue starts at 127.5 and can reach 255, so it has no upper
      // bound to check.
      EXPECT_LE(pixel[0], 31) << "only the crests' glint adds red";
      EXPECT_GE(pixel[1], 76);
      EXPECT_LE(pixel[1], 159);
      EXPECT_GE(pixel[2], 127);
      blues.insert(pixel[2]);
    }
  EXPECT_GT(blues.size(), 40u) << "a sea of many shades, not a flat fill";
}

TEST_F(WaterTest, WavesMoveWithTime)
{
  OneWaveTrain();
  SetWater(1.0f, glm::vec2(0.0f), glm::vec2(35.5f, 20.0f), 0.3f);
  RenderFrame();
  // Seventeen rows, evenly down the window.
  const int step = EngineGlobals::drawableHeight / 18;
  std::vector<std::vector<int>> start;
  for (int row = 1; row < 18; ++row)
    start.push_back(Greens(Row(step * row)));
  RenderFrame();
  EXPECT_EQ(Greens(Row(step)), start[0]) << "the same time draws the same sea";
  // The crests travel one way across the rows, while the slow swell only sways each row to and fro:
  // over all the rows it evens out. A second moves them by a fifth of a unit or more, two seconds twice
  // as far.
  const double pixelsPerUnit = EngineGlobals::drawableWidth / 35.5;
  // The average distance between crests in pixels: 10 crests over 1280 pixels give 128. A row
  // without crests counts as one, to avoid dividing by zero.
  const int waveLength = EngineGlobals::drawableWidth / std::max(Crests(start[0]), 1);
  std::vector<double> meanShifts;
  for (float later : {2.0f, 3.0f})
  {
    SetWater(later, glm::vec2(0.0f), glm::vec2(35.5f, 20.0f), 0.3f);
    RenderFrame();
    double sum = 0.0;
    // The search stops at half a wave length, because beyond it a neighbouring crest would match
    // as well as the right one. Entry 0 of start was read from window row step, hence the + 1.
    for (std::size_t row = 0; row < start.size(); ++row)
      sum += Shift(start[row], Greens(Row(step * (static_cast<int>(row) + 1))), waveLength / 2);
    meanShifts.push_back(sum / static_cast<double>(start.size()));
  }
  EXPECT_GE(std::abs(meanShifts[0]), 0.2 * pixelsPerUnit) << "the crests stand still";
  // The sign is kept here, so the second shift must go the same way as the first.
  EXPECT_NEAR(meanShifts[1], 2.0 * meanShifts[0], 0.08 * pixelsPerUnit) << meanShifts[0] << " then " << meanShifts[1];
}

TEST_F(WaterTest, TheSeaStaysPutInTheWorldWhenTheCameraMoves)
{
  // The window spans 64 world units, a sixteenth of its width each: moving the camera 4 units right moves
  // the picture a quarter of the window left.
  const glm::vec2 worldSize(64.0f, 36.0f);
  const int row = EngineGlobals::drawableHeight / 2;
  // 4 of 64 units is a sixteenth of the window: 80 pixels when it is 1280 wide.
  const int offset = EngineGlobals::drawableWidth / 16;
  ASSERT_EQ(offset * 16, EngineGlobals::drawableWidth) << "a window whose sixteenth is a whole number of pixels";
  SetWater(2.0f, glm::vec2(0.0f), worldSize, 0.3f);
  RenderFrame();
  const auto still = Row(row);
  SetWater(2.0f, glm::vec2(4.0f, 0.0f), worldSize, 0.3f);
  RenderFrame();
  const auto moved = Row(row);
  int differences = 0;
  // A pixel of the moved picture matches the one offset further right in the still picture; the
  // last offset columns have no partner. A difference of up to 2 per channel is allowed.
  for (int x = 0; x + offset < static_cast<int>(still.size()); ++x)
    for (int channel = 0; channel < 3; ++channel)
      if (std::abs(moved[static_cast<std::size_t>(x)][channel] - still[static_cast<std::size_t>(x + offset)][channel]) > 2)
        ++differences;
  EXPECT_EQ(differences, 0);
  // A flat fill would pass the count above, but not this.
  EXPECT_NE(moved, still);
}

TEST_F(WaterTest, FrequencyChangesTheWaveLength)
{
  OneWaveTrain();
  SetWater(2.0f, glm::vec2(0.0f), glm::vec2(35.5f, 20.0f), 0.3f);
  RenderFrame();
  const int row = EngineGlobals::drawableHeight / 2;
  const int slow = Crests(Greens(Row(row)));
  SetWater(2.0f, glm::vec2(0.0f), glm::vec2(35.5f, 20.0f), 0.9f);
  RenderFrame();
  const int fast = Crests(Greens(Row(row)));
  // The frequency is crests per world unit: the row spans 35.5 units, so about ten crests, then thirty.
  EXPECT_GE(slow, 5);
  // With 10 slow crests, 28 to 32 fast ones pass; the margin allows for crests cut at the row's
  // ends. The minimum above keeps a flat sea, with 0 and 0, from passing.
  EXPECT_NEAR(fast, 3 * slow, 2) << slow << " crests, then " << fast;
}

// A scissor left on before the frame, by a fault raised halfway through some draw, must not cut the
// water: it still covers the whole window.
TEST_F(RenderPoolTest, AScissorLeftOnByAFaultDoesNotCutTheNextFramesWater)
{
  // The magenta must be cleared before the scissor is enabled, since a scissor limits glClear too
  // and would leave most of the window unpainted.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 4, 4);
  RenderPool::Render();
  glDisable(GL_SCISSOR_TEST);
  // The corner opposite the 4 × 4 scissor box, which starts at the bottom left, so only a frame
  // drawn without that limit covers it.
  const Pixel corner = ReadPixel(EngineGlobals::drawableWidth - 1, EngineGlobals::drawableHeight - 1);
  EXPECT_FALSE(Near(corner, Pixel{255, 0, 255, 255}, 40)) << "the window's old magenta still shows";
}
