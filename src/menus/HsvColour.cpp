/*
 * Converts a colour by finding which sixth of the colour circle the hue lies in and blending
 * between that sixth's two ends.
 */
#include "menus/HsvColour.h"

#include <cmath>

glm::vec3 HsvToRgb(float hueDegrees, float saturation, float value)
{
  float hue = std::fmod(hueDegrees, 360.0f);
  // The result of fmod keeps the sign of its input, so -30 arrives here as -30 and becomes 330.
  if (hue < 0.0f)
    hue += 360.0f;
  const float sector = std::floor(hue / 60.0f);
  // A hue of 90 gives sector 1 and fraction 0.5; at full saturation and value that is (0.5, 1, 0).
  const float fraction = hue / 60.0f - sector;
  const float p = value * (1.0f - saturation);
  const float q = value * (1.0f - saturation * fraction);
  const float t = value * (1.0f - saturation * (1.0f - fraction));
  switch (static_cast<int>(sector))
  {
  case 0: return glm::vec3(value, t, p);
  case 1: return glm::vec3(q, value, p);
  case 2: return glm::vec3(p, value, t);
  case 3: return glm::vec3(p, q, value);
  case 4: return glm::vec3(t, p, value);
  default: return glm::vec3(value, p, q);
  }
}
