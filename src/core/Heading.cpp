/*
 * Turns a direction into a signed angle through its cosine.
 */
#include "core/Heading.h"

#include <algorithm>
#include <cmath>

float HeadingOf(float x, float y)
{
  const float length = std::sqrt(x * x + y * y);
  if (length == 0.0f)
    return 0.0f;
  // For (0, -2) this is -1 and acos(0) makes the result -pi/2.
  const float sign = static_cast<float>((y > 0.0f) - (y < 0.0f));
  return sign * std::acos(std::clamp(x / length, -1.0f, 1.0f));
}
