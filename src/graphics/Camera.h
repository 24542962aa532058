#pragma once

#include <glm/glm.hpp>

// A space's view: world to clip space, before the window's aspect correction.
struct Camera
{
  // Recomputes matrix and inverse and marks the camera up to date.
  void Update();
  // Sets the height shown and the matching width, and marks the camera out of date.
  void SetHeight(float newHeight);

  float width = 2.0f;
  float height = 2.0f;
  float rotation = 0.0f;
  glm::vec3 position{0.0f, 0.0f, 0.0f};
  // What it shows is laid out along the window's bottom edge (WindowFit).
  bool bottomAligned = false;
  float widthFactor = 1.0f;
  glm::mat4 matrix{1.0f};
  glm::mat4 inverse{1.0f};
  bool upToDate = false;
};
