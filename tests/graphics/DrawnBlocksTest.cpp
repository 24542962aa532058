#include "graphics/DrawnBlocks.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
// The matrix that draws the unit quad over window pixels [left, right) × [bottom, top) of a window.
glm::mat4 QuadOver(float left, float bottom, float right, float top, int width, int height)
{
  const glm::vec2 low(2.0f * left / static_cast<float>(width) - 1.0f, 2.0f * bottom / static_cast<float>(height) - 1.0f);
  const glm::vec2 high(2.0f * right / static_cast<float>(width) - 1.0f, 2.0f * top / static_cast<float>(height) - 1.0f);
  return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3((low + high) * 0.5f, 0.0f)),
                    glm::vec3(high - low, 1.0f));
}

// How many of the rectangles hold each pixel of the window, row by row.
std::vector<int> Coverage(const std::vector<PixelRect>& rects, int width, int height)
{
  std::vector<int> count(static_cast<std::size_t>(width * height), 0);
  for (const PixelRect& rect : rects)
  {
    EXPECT_GE(rect.x, 0);
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.x + rect.width, width);
    EXPECT_LE(rect.y + rect.height, height);
    EXPECT_FALSE(rect.Empty());
    for (int y = std::max(0, rect.y); y < std::min(height, rect.y + rect.height); ++y)
      for (int x = std::max(0, rect.x); x < std::min(width, rect.x + rect.width); ++x)
        ++count[static_cast<std::size_t>(y * width + x)];
  }
  return count;
}

using Box = std::array<int, 4>;

// Each rectangle as x, y, width and height, to compare whole.
std::vector<Box> Boxes(const std::vector<PixelRect>& rects)
{
  std::vector<Box> boxes;
  for (const PixelRect& rect : rects)
    boxes.push_back({rect.x, rect.y, rect.width, rect.height});
  return boxes;
}

struct Scene
{
  const char* name;
  int width;
  int height;
  std::vector<glm::vec4> quads;  // left, bottom, right, top in pixels
};

const Scene Scenes[] = {
  {"Nothing", 320, 180, {}},
  {"OneSmallQuad", 320, 180, {{100.0f, 60.0f, 110.0f, 70.0f}}},
  {"QuadsApart", 320, 180, {{10.0f, 10.0f, 20.0f, 20.0f}, {250.0f, 140.0f, 300.0f, 170.0f}}},
  {"AnIsland", 320, 180, {{40.0f, 40.0f, 200.0f, 70.0f}, {40.0f, 70.0f, 80.0f, 150.0f}, {150.0f, 20.0f, 170.0f, 160.0f}}},
  {"OverTheEdges", 333, 185, {{-50.0f, -20.0f, 40.0f, 30.0f}, {300.0f, 170.0f, 400.0f, 260.0f}}},
  {"WhollyBeside", 320, 180, {{-90.0f, 10.0f, -10.0f, 50.0f}, {330.0f, 190.0f, 400.0f, 200.0f}}},
  {"FarBeyondAnInt", 320, 180, {{-1e12f, -1e12f, 1e12f, 1e12f}}},
  {"OnBlockLines", 320, 180, {{32.0f, 32.0f, 64.0f, 64.0f}}},
  {"EveryPixel", 320, 180, {{0.0f, 0.0f, 320.0f, 180.0f}}},
};

void PrintTo(const Scene& scene, std::ostream* out)
{
  *out << scene.name;
}

class DrawnBlocksScene : public testing::TestWithParam<Scene>
{
};
}

// Every pixel a quad covers is in exactly one rectangle, the rectangles never overlap or leave the window,
// and they hold nothing beyond the blocks the quads touch: a pixel in a rectangle is within a block of a
// covered pixel. That is what lets the frame be composited and cleared only there.
TEST_P(DrawnBlocksScene, TheRectanglesHoldEveryDrawnPixelOnceAndOnlyTheBlocksDrawnInto)
{
  const Scene& scene = GetParam();
  DrawnBlocks blocks;
  blocks.Reset(scene.width, scene.height);
  std::vector<bool> covered(static_cast<std::size_t>(scene.width * scene.height), false);
  for (const glm::vec4& quad : scene.quads)
  {
    blocks.AddQuad(QuadOver(quad.x, quad.y, quad.z, quad.w, scene.width, scene.height));
    const glm::vec4 inWindow = glm::clamp(quad, glm::vec4(0.0f), glm::vec4(scene.width, scene.height, scene.width, scene.height));
    for (int y = static_cast<int>(inWindow.y); y < static_cast<int>(inWindow.w); ++y)
      for (int x = static_cast<int>(inWindow.x); x < static_cast<int>(inWindow.z); ++x)
        covered[static_cast<std::size_t>(y * scene.width + x)] = true;
  }
  const std::vector<int> count = Coverage(blocks.Rects(), scene.width, scene.height);

  // A quad is marked a pixel wider on each side for rounding, two allowing for the float maths: the blocks
  // holding a pixel that near a covered one are the most the rectangles may hold.
  const int block = DrawnBlocks::BlockPixels;
  const int columns = (scene.width + block - 1) / block;
  std::vector<bool> blockNear(static_cast<std::size_t>(columns * ((scene.height + block - 1) / block)), false);
  for (int y = 0; y < scene.height; ++y)
    for (int x = 0; x < scene.width; ++x)
      if (covered[static_cast<std::size_t>(y * scene.width + x)])
        for (int ny = std::max(0, y - 2); ny <= std::min(scene.height - 1, y + 2); ++ny)
          for (int nx = std::max(0, x - 2); nx <= std::min(scene.width - 1, x + 2); ++nx)
            blockNear[static_cast<std::size_t>(ny / block * columns + nx / block)] = true;

  int missing = 0;
  int doubled = 0;
  int spare = 0;
  for (std::size_t i = 0; i < count.size(); ++i)
  {
    const int x = static_cast<int>(i) % scene.width;
    const int y = static_cast<int>(i) / scene.width;
    missing += covered[i] && count[i] == 0;
    doubled += count[i] > 1;
    spare += count[i] > 0 && !blockNear[static_cast<std::size_t>(y / block * columns + x / block)];
  }
  EXPECT_EQ(missing, 0) << "drawn pixels left out";
  EXPECT_EQ(doubled, 0) << "pixels in two rectangles";
  EXPECT_EQ(spare, 0) << "pixels in rectangles far from anything drawn";
}

INSTANTIATE_TEST_SUITE_P(Scenes, DrawnBlocksScene, testing::ValuesIn(Scenes),
                         [](const testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

// Rows of blocks that span the same columns join into one rectangle, so a large island costs a few
// composites rather than one a row; a quad behind the eye (where its box says nothing) takes the window.
TEST(DrawnBlocks, SameRunsJoinAcrossRowsAndAQuadBehindTheEyeTakesTheWholeWindow)
{
  DrawnBlocks blocks;
  blocks.Reset(320, 180);
  blocks.AddQuad(QuadOver(40.0f, 40.0f, 90.0f, 150.0f, 320, 180));
  EXPECT_EQ(Boxes(blocks.Rects()), (std::vector<Box>{{32, 32, 64, 128}}));

  blocks.Reset(320, 180);
  glm::mat4 behind(1.0f);
  behind[3][3] = -1.0f;
  blocks.AddQuad(behind);
  EXPECT_EQ(Boxes(blocks.Rects()), (std::vector<Box>{{0, 0, 320, 180}}));

  blocks.Reset(320, 180);
  EXPECT_TRUE(blocks.Rects().empty()) << "a reset forgets what was marked";
}

// A picture wider than its unit quad (a wide sheet cell, a banner) marks the blocks of its whole width.
TEST(DrawnBlocks, AWidenedQuadMarksItsWholeWidth)
{
  DrawnBlocks blocks;
  blocks.Reset(320, 180);
  blocks.AddQuad(QuadOver(150.0f, 80.0f, 170.0f, 100.0f, 320, 180), 5.0f);
  const std::vector<PixelRect> rects = blocks.Rects();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_LE(rects[0].x, 110);
  EXPECT_GE(rects[0].x + rects[0].width, 210);
}
