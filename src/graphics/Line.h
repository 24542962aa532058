#pragma once

#include "objects/Component.h"

#include <glm/glm.hpp>

// Stretches its object's unit quad into a segment from start to end, thickness wide.
class Line : public Component
{
public:
  Line();
  void Update() override;

  float thickness = 0.0f;
  glm::vec3 start{0.0f};
  glm::vec3 end{0.0f};
};
