#include "physics/Physics.h"

#include "core/EngineGlobals.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "physics/ComponentFields.h"
#include "physics/Displacement.h"

Physics::Physics(float mass, MotionType motionType) : Component("Physics"), motionType(motionType), mass(mass) {}

void Physics::Update()
{
  const float dt = EngineGlobals::dt;
  if (motionType == MotionType::Dynamic)
  {
    // A massless dynamic body would turn any force into infinities (0/0 even with no force at all),
    // so it simply takes none; it still drifts and slows down.
    if (mass != 0.0f)
    {
      velocity.x += force.x / mass * dt;
      velocity.y += force.y / mass * dt;
    }
    velocity.x -= velocity.x * drag * dt;
    velocity.y -= velocity.y * drag * dt;
    const float w = mass != 0.0f ? torque / mass * dt + angularVelocity : angularVelocity;
    torque = 0.0f;
    force = glm::vec2(0.0f, 0.0f);
    angularVelocity = w - w * w * angularDrag * Sign(w) * dt;
  }
  if (motionType == MotionType::Static)
    return;
  // Untouched transforms keep their `changed` flag clear, which keeps resting pairs out of the collision pass.
  if (velocity.x == 0.0f && velocity.y == 0.0f && angularVelocity == 0.0f)
    return;

  Transform& transform = owner->transform;
  const float rotation = transform.rotation;
  MoveTransform(transform, glm::vec2(velocity.x * dt, velocity.y * dt));
  transform.rotation = rotation + angularVelocity * dt;
  transform.changed = true;
  transform.matrixValid = false;
  transform.MarkChildrenDirty();
}

namespace
{
MotionType ReadMotionType(const std::string& text)
{
  if (text == "Static")
    return MotionType::Static;
  if (text == "Kinematic")
    return MotionType::Kinematic;
  return MotionType::Dynamic;
}

Component* ReadPhysics(Json::Value value)
{
  ComponentFields::CheckEntry(value, "Physics");
  const float mass = ComponentFields::Number(value, "Physics", "mass", 0.0f);
  const std::string motionType = ComponentFields::Text(value, "Physics", "motionType", "");
  return new Physics(mass, ReadMotionType(motionType));
}

REGISTER_COMPONENT_READER("Physics", ReadPhysics);
}
