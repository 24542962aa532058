/*
 * Small helpers that shift transforms, look up an object's physics and take signs, shared by the
 * physics step and the collision code.
 */
#include "physics/Displacement.h"

#include "objects/Object.h"
#include "physics/Physics.h"

void MoveTransform(Transform& transform, const glm::vec2& offset)
{
  transform.position.x = transform.position.x + offset.x;
  transform.position.y = transform.position.y + offset.y;
  // In glm, matrix[3] is the translation column, so rotation and scale stay as they were. A caller
  // that also turns the object must clear matrixValid, as Physics::Update does.
  transform.matrix[3][0] = transform.position.x;
  transform.matrix[3][1] = transform.position.y;
  transform.matrix[3][2] = transform.position.z;
  transform.changed = true;
  transform.MarkChildrenDirty();
}

void MoveObject(Object* object, const glm::vec2& offset)
{
  MoveTransform(object->transform, offset);
}

Physics* PhysicsOf(const Object* object)
{
  return object->GetComponent<Physics>();
}

bool IsDynamic(const Object* object)
{
  const Physics* physics = PhysicsOf(object);
  return physics && physics->motionType == MotionType::Dynamic;
}

float Sign(float value)
{
  // NaN fails both tests and gives 0.
  if (value > 0.0f)
    return 1.0f;
  if (value < 0.0f)
    return -1.0f;
  return 0.0f;
}
