#include "graphics/WindowFit.h"
#include "graphics/Camera.h"

#include <gtest/gtest.h>

namespace
{
struct FitCase
{
  const char* name;
  float aspectRatio;
  glm::vec2 span; // the window's width and height in camera heights
};

// Wider than 16:9 shows more across at the camera's height; narrower keeps the 16:9 width and grows in height.
const FitCase FitCases[] = {
  {"16:9", 16.0f / 9.0f, {16.0f / 9.0f, 1.0f}},
  {"21:9", 21.0f / 9.0f, {21.0f / 9.0f, 1.0f}},
  {"16:10", 1.6f, {16.0f / 9.0f, 10.0f / 9.0f}},
  {"4:3", 4.0f / 3.0f, {16.0f / 9.0f, 4.0f / 3.0f}},
  {"portrait 9:16", 9.0f / 16.0f, {16.0f / 9.0f, 256.0f / 81.0f}},
};

// A camera 30 units high over (2, -1), like the game's screens and overlays.
Camera ScreenCamera(bool bottomAligned)
{
  Camera camera;
  camera.SetHeight(30.0f);
  camera.position = {2.0f, -1.0f, 0.0f};
  camera.bottomAligned = bottomAligned;
  camera.Update();
  return camera;
}

glm::vec2 Clip(const Camera& camera, float aspectRatio, glm::vec2 world)
{
  const glm::vec4 clip = WindowFit::Projection(camera, aspectRatio) * glm::vec4(world, 0.0f, 1.0f);
  return {clip.x, clip.y};
}
}

TEST(WindowFit, TheWindowShowsTheLayoutsWidthAtLeastAndKeepsItsOwnShape)
{
  for (const FitCase& c : FitCases)
  {
    SCOPED_TRACE(c.name);
    const glm::vec2 span = WindowFit::Span(c.aspectRatio);
    EXPECT_NEAR(span.x, c.span.x, 1e-5f);
    EXPECT_NEAR(span.y, c.span.y, 1e-5f);
    EXPECT_NEAR(span.x / span.y, c.aspectRatio, 1e-5f);
  }
}

TEST(WindowFit, ACentredViewSharesTheExtraHeightAndOneAlongTheBottomKeepsItsLowerEdgeThere)
{
  for (const FitCase& c : FitCases)
  {
    SCOPED_TRACE(c.name);
    const glm::vec2 half = 15.0f * c.span;
    const Camera centred = ScreenCamera(false);
    const glm::vec2 corner = Clip(centred, c.aspectRatio, glm::vec2(2.0f, -1.0f) + half);
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    // Laid out along the bottom: the layout's lower edge, 15 below the camera, is the window's, and the
    // window shows span × 30 units up from there.
    const Camera along = ScreenCamera(true);
    const glm::vec2 low = Clip(along, c.aspectRatio, {2.0f - half.x, -16.0f});
    const glm::vec2 high = Clip(along, c.aspectRatio, {2.0f + half.x, -16.0f + 30.0f * c.span.y});
    EXPECT_NEAR(low.x, -1.0f, 1e-5f);
    EXPECT_NEAR(low.y, -1.0f, 1e-5f);
    EXPECT_NEAR(high.x, 1.0f, 1e-5f);
    EXPECT_NEAR(high.y, 1.0f, 1e-5f);
  }
}
