/*
 * Routes a circle's overlap query to the matching pair test and samples its outline at eight even
 * steps.
 */
#include "physics/CircleCollider.h"

#include "physics/BoxCollider.h"
#include "physics/CollisionShapes.h"

#include <cmath>

namespace
{
constexpr float QuarterPi = 0.785398163397448309616f;
}

CircleCollider::CircleCollider(std::string collisionGroup, float radius)
    : Collider(Shape::Circle, std::move(collisionGroup)), radius(radius)
{
}

bool CircleCollider::Collide(Collider* other)
{
  switch (other->shape)
  {
  // BoxCircle takes the box first, so the box's contact is recorded first whichever collider
  // asked.
  case Shape::Box: return CollisionShapes::BoxCircle(static_cast<BoxCollider&>(*other), *this);
  case Shape::Circle: return CollisionShapes::CircleCircle(*this, static_cast<CircleCollider&>(*other));
  }
  return false;
}

Collider::OutlinePoints CircleCollider::GetOutlinePoints() const
{
  OutlinePoints points;
  for (int i = 0; i < OutlinePointCount; ++i)
  {
    // Eighths of a full turn: i = 2 gives a quarter turn, about (0, radius).
    const float angle = static_cast<float>(i) * QuarterPi;
    points[i] = glm::vec2(radius * std::cos(angle), radius * std::sin(angle));
  }
  return points;
}
