/*
 * Checks that a line lays its owner's transform over the segment between two points: the midpoint
 * becomes the position, the length the x scale, the thickness the y scale and the slope in the x-y
 * plane the rotation. Each table row gives the ends and the expected transform, and one
 * parameterised test makes the component through the registry, attaches it, updates it once and
 * compares.
 */
#include "graphics/Line.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{
struct LineCase
{
  const char* name;
  glm::vec3 start;
  glm::vec3 end;
  float thickness;
  glm::vec3 position;
  glm::vec3 scale;
  // In radians, negative for a line running downwards. A level line running left expects 0, since
  // a half turn about the midpoint covers the same segment.
  float rotation;
};

// Test names and failure messages show the case by name.
void PrintTo(const LineCase& c, std::ostream* os)
{
  *os << c.name;
}

class LineTest : public ::testing::TestWithParam<LineCase>
{
};
}

TEST_P(LineTest, StretchesTheOwnersTransformBetweenTheEnds)
{
  const LineCase& c = GetParam();
  Object object("beam");
  std::unique_ptr<Component> made(ComponentRegistry::GetReader("Line")(Json::Value(Json::objectValue)));
  auto* line = dynamic_cast<Line*>(made.get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->name, "Line");
  // Until here the unique_ptr would free the component if a check failed; release ends that.
  object.AddComponent(made.release());
  ASSERT_EQ(object.GetComponent<Line>(), line);

  line->start = c.start;
  line->end = c.end;
  line->thickness = c.thickness;
  line->Update();

  const Transform& transform = object.transform;
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_NEAR(transform.position[i], c.position[i], 1e-5f) << i;
    EXPECT_NEAR(transform.scale[i], c.scale[i], 1e-5f) << i;
  }
  EXPECT_NEAR(transform.rotation, c.rotation, 1e-5f);
  // Checked before GetMatrix, which rebuilds the matrix.
  EXPECT_FALSE(object.transform.matrixValid);
  // The rebuilt matrix carries the midpoint as its translation.
  const glm::mat4& matrix = object.transform.GetMatrix();
  EXPECT_NEAR(matrix[3][0], c.position.x, 1e-5f);
  EXPECT_NEAR(matrix[3][1], c.position.y, 1e-5f);
}

// Names become part of the test names, so they must be unique and alphanumeric. SamePoint has
// length 0 and must still give finite numbers.
INSTANTIATE_TEST_SUITE_P(
  Segments, LineTest,
  ::testing::Values(
    LineCase{"ThreeFourFive", {0, 0, 0}, {3, 4, 0}, 0.05f, {1.5f, 2, 0}, {5, 0.05f, 1}, std::acos(0.6f)},
    LineCase{"SamePoint", {2, 2, 1}, {2, 2, 1}, 0.05f, {2, 2, 1}, {0, 0.05f, 1}, 0.0f},
    LineCase{"StraightDown", {0, 0, 0}, {0, -2, 0}, 0.1f, {0, -1, 0}, {2, 0.1f, 1}, -3.14159265f / 2.0f},
    LineCase{"AlongNegativeX", {1, 0, 0}, {-3, 0, 0}, 0.2f, {-1, 0, 0}, {4, 0.2f, 1}, 0.0f},
    LineCase{"DepthCountsInLengthOnly", {0, 0, 0}, {3, 0, 4}, 1.0f, {1.5f, 0, 2}, {5, 1, 1}, 0.0f},
    LineCase{"UpAndLeft", {1, 1, 0}, {0, 2, 0}, 0.5f, {0.5f, 1.5f, 0}, {std::sqrt(2.0f), 0.5f, 1}, 3.0f * 3.14159265f / 4.0f},
    LineCase{"DownAndLeft", {0, 0, 0}, {-1, -1, 0}, 0.5f, {-0.5f, -0.5f, 0}, {std::sqrt(2.0f), 0.5f, 1},
             -3.0f * 3.14159265f / 4.0f}),
  [](const auto& info) { return std::string(info.param.name); });
