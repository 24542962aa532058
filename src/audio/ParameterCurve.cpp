#include "audio/ParameterCurve.h"

float ParameterCurve::Evaluate(float value) const
{
  if (points.empty())
    return 1.0f;
  if (value <= points.front().first)
    return points.front().second;
  for (std::size_t i = 1; i < points.size(); ++i)
  {
    const auto& [x1, y1] = points[i];
    if (value > x1)
      continue;
    const auto& [x0, y0] = points[i - 1];
    // Two points at the same value make a step; the later one wins from that value on.
    if (x1 <= x0)
      return y1;
    return y0 + (y1 - y0) * (value - x0) / (x1 - x0);
  }
  return points.back().second;
}
