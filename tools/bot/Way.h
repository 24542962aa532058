#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

// A bot's way through a level: waypoints in world units from the boat's start to the exit.
struct Way
{
  std::vector<glm::vec2> points;

  // One waypoint a line, "x y"; raises an Error naming the file and the line that can not be read, or a
  // way of fewer than two points.
  static Way Read(const std::string& path);
};

// How far the point lies from the segment from a to b.
float DistanceToSegment(const glm::vec2& point, const glm::vec2& a, const glm::vec2& b);
