/*
 * Routes a box's overlap query to the matching pair test and produces its turned outline.
 */
#include "physics/BoxCollider.h"

#include "objects/Object.h"
#include "physics/CircleCollider.h"
#include "physics/CollisionShapes.h"

#include <cmath>

// A 6 by 8 box gets a halfDiagonal of 5. It is computed only here, so code that changes width or
// height must refresh it too.
BoxCollider::BoxCollider(std::string collisionGroup, float width, float height)
    : Collider(Shape::Box, std::move(collisionGroup)), width(width), height(height),
      halfDiagonal(std::sqrt((width / 2.0f) * (width / 2.0f) + (height / 2.0f) * (height / 2.0f)))
{
}

bool BoxCollider::Collide(Collider* other)
{
  switch (other->shape)
  {
  case Shape::Box: return CollisionShapes::BoxBox(*this, static_cast<BoxCollider&>(*other));
  case Shape::Circle: return CollisionShapes::BoxCircle(*this, static_cast<CircleCollider&>(*other));
  }
  return false;
}

Collider::OutlinePoints BoxCollider::GetOutlinePoints() const
{
  const float w = width / 2.0f;
  const float h = height / 2.0f;
  // Corners alternate with edge midpoints: a 4 by 2 box starts (2, -1), (2, 0), (2, 1).
  OutlinePoints points{glm::vec2(w, -h), glm::vec2(w, 0.0f),  glm::vec2(w, h),   glm::vec2(0.0f, h),
                       glm::vec2(-w, h), glm::vec2(-w, 0.0f), glm::vec2(-w, -h), glm::vec2(0.0f, -h)};
  // Radians, as std::cos expects; without an owner the outline stays unturned.
  const float angle = owner ? owner->transform.rotation : 0.0f;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  for (glm::vec2& point : points)
    point = glm::vec2(point.x * c - point.y * s, point.x * s + point.y * c);
  return points;
}
