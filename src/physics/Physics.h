#pragma once

#include "objects/Component.h"

#include <cstdint>
#include <glm/glm.hpp>

enum class MotionType : std::int32_t
{
  Kinematic = 0,
  Dynamic = 1,
  Static = 2
};

// Moves its object: integrates force, torque and velocities into the owner's transform once per frame.
// Gameplay code drives it by adding to `force`/`torque` or by writing the velocities directly.
class Physics : public Component
{
public:
  Physics(float mass, MotionType motionType);

  void Update() override;

  MotionType motionType;
  float mass;
  glm::vec2 force{0.0f, 0.0f};
  float torque = 0.0f;
  glm::vec2 velocity{0.0f, 0.0f};
  float angularVelocity = 0.0f;
  float drag = 0.99f;
  // The second float below 1: angular drag grows with the square of the speed, so it must stay under 1.
  float angularDrag = 1.0f - 1.0f / 8388608.0f;
};
