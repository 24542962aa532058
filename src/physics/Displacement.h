#pragma once

#include <glm/glm.hpp>

class Object;
class Physics;
class Transform;

// Shifts a transform in the plane without a matrix rebuild: the translation column follows the position,
// the transform is marked changed and its subtree dirty.
void MoveTransform(Transform& transform, const glm::vec2& offset);
void MoveObject(Object* object, const glm::vec2& offset);

// The object's Physics component, or null.
Physics* PhysicsOf(const Object* object);
// True when the object has a Physics component in Dynamic motion.
bool IsDynamic(const Object* object);

// +1, -1 or 0.
float Sign(float value);
