/*
 * Parses a way file into waypoints, throwing at the first bad line, and measures point-to-segment
 * distance.
 */
#include "Way.h"

#include "core/Error.h"
#include "objects/JsonFile.h"

#include <algorithm>
#include <sstream>

namespace
{
[[noreturn]] void Fail(const std::string& line)
{
  Error error("Way", "Read");
  error.Add(line);
  throw error;
}
}

Way Way::Read(const std::string& path)
{
  std::string text;
  if (!ReadTextFile(path, text))
    Fail("Could not open the way: " + path);
  Way way;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number)
  {
    // Blank lines are skipped but still counted, so errors give the file's real line number.
    if (line.find_first_not_of(" \t\r") == std::string::npos)
      continue;
    std::istringstream words(line);
    glm::vec2 point;
    std::string extra;
    // Reading a third word must fail, so "1 2 3" is refused.
    if (!(words >> point.x >> point.y) || (words >> extra))
      Fail(path + ":" + std::to_string(number) + ": a waypoint is two numbers, \"x y\"");
    way.points.push_back(point);
  }
  if (way.points.size() < 2)
    Fail(path + ": a way needs a start and at least one more point");
  return way;
}

float DistanceToSegment(const glm::vec2& point, const glm::vec2& a, const glm::vec2& b)
{
  const glm::vec2 leg = b - a;
  const float length2 = glm::dot(leg, leg);
  // Clamping keeps the nearest spot on the leg: (5,4) against (0,0)-(2,0) gives 2.5, cut to 1,
  // distance 5. A zero-length leg measures to a, avoiding division by zero.
  const float t = length2 > 0.0f ? std::clamp(glm::dot(point - a, leg) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(a + t * leg - point);
}
