/*
 * Works out how much of the world a window shows, and the matrix for it. Span decides the visible
 * size, and Shown and Correction both build on it; the aspect ratio must be above zero, as Span
 * divides by it.
 */
#include "graphics/WindowFit.h"

#include "graphics/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace
{
constexpr float LayoutAspect = 16.0f / 9.0f;
}

namespace WindowFit
{
glm::vec2 Span(float aspectRatio)
{
  const float width = std::max(aspectRatio, LayoutAspect);
  return {width, width / aspectRatio};
}

glm::vec2 Shown(const Camera& camera, float aspectRatio)
{
  const glm::vec2 span = Span(aspectRatio);
  return {camera.width * span.x, camera.height * span.y};
}

glm::mat4 Correction(float aspectRatio, bool bottomAligned)
{
  const glm::vec2 span = Span(aspectRatio);
  // A view along the bottom keeps its lower edge, -1 in camera space, on the window's.
  const float shift = bottomAligned ? 1.0f - span.y : 0.0f;
  const glm::mat4 scale = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / span.x, 1.0f / span.y, 1.0f));
  // The shift applies before the scale: at 4:3 span.y is 4/3, so a lower edge at -1 moves to -4/3
  // and scales back to -1.
  return glm::translate(scale, glm::vec3(0.0f, shift, 0.0f));
}

glm::mat4 Projection(const Camera& camera, float aspectRatio)
{
  return Correction(aspectRatio, camera.bottomAligned) * camera.matrix;
}
}
