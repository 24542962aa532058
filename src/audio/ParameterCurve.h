#pragma once

#include <string>
#include <utility>
#include <vector>

// How one event parameter shapes the gain of a layer: straight lines between the points, flat beyond
// the first and the last.
struct ParameterCurve
{
  std::string parameter;
  std::vector<std::pair<float, float>> points;  // (parameter value, gain factor), sorted by value

  float Evaluate(float value) const;
};
