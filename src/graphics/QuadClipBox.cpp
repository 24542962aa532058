#include "graphics/QuadClipBox.h"

#include <cmath>
#include <initializer_list>

bool QuadClipBox(const glm::mat4& matrix, glm::vec2& low, glm::vec2& high)
{
  low = glm::vec2(INFINITY);
  high = glm::vec2(-INFINITY);
  for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 0.5f)})
  {
    const glm::vec4 clip = matrix * glm::vec4(corner, 0.0f, 1.0f);
    if (clip.w <= 0.0f)
      return false;
    low = glm::min(low, glm::vec2(clip) / clip.w);
    high = glm::max(high, glm::vec2(clip) / clip.w);
  }
  return true;
}

bool QuadOutsideWindow(const glm::mat4& matrix)
{
  glm::vec2 low;
  glm::vec2 high;
  // A quad that touches the window's edge is kept: only one wholly past it is sure to give no pixel.
  return QuadClipBox(matrix, low, high) && (high.x < -1.0f || low.x > 1.0f || high.y < -1.0f || low.y > 1.0f);
}
