/*
 * Decides whether two colliders overlap from their owners' positions and their sizes; rotation
 * plays no part. A test that finds the shapes apart returns before changing anything. Otherwise it
 * records a contact on both colliders and, if the pair's group cell is Resolve, pushes dynamic
 * owners apart. Positions are copied at the start and contacts recorded before the push, so a
 * contact describes the overlap as it was found.
 */
#include "physics/CollisionShapes.h"

#include "objects/Object.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/CollisionTable.h"
#include "physics/Displacement.h"

#include <cmath>

namespace
{
glm::vec2 PositionOf(const Collider& collider)
{
  const glm::vec3& position = collider.owner->transform.position;
  return glm::vec2(position.x, position.y);
}

bool Resolves(const Collider& first, const Collider& second)
{
  return CollisionCell(first.collisionGroup, second.collisionGroup) == CollisionTable::Resolve;
}

// The normal is given from a's side; b receives it negated, with the same point and depth.
void Record(Collider& a, Collider& b, const glm::vec2& normal, const glm::vec2& point, float depth)
{
  a.contacts.push_back(Contact{b.owner, normal, point, depth});
  b.contacts.push_back(Contact{a.owner, -normal, point, depth});
}
}

namespace CollisionShapes
{
bool CircleCircle(CircleCollider& a, CircleCollider& b)
{
  const glm::vec2 pa = PositionOf(a);
  const glm::vec2 pb = PositionOf(b);
  const glm::vec2 d = pa - pb;
  const float reach = a.radius + b.radius;
  const float distanceSquared = d.x * d.x + d.y * d.y;
  // Touching circles do not collide.
  if (!(reach * reach > distanceSquared))
    return false;
  const float distance = std::sqrt(distanceSquared);
  const float depth = reach - distance;
  // Coincident centres give no direction and would divide by zero, so the x axis is used.
  // Otherwise the normal points from a to b.
  const glm::vec2 normal = distance == 0.0f ? glm::vec2(1.0f, 0.0f) : (pb - pa) / distance;
  Record(a, b, normal, pb + normal * b.radius, depth);

  // Nothing moves unless a is dynamic, even if b is, so a caller with one moving body must pass it
  // first. With radii of 1 and centres 1.5 apart the depth is 0.5, and two dynamic circles move
  // 0.25 each.
  if (Resolves(a, b) && IsDynamic(a.owner))
  {
    if (IsDynamic(b.owner))
    {
      MoveObject(a.owner, -normal * (depth / 2.0f));
      MoveObject(b.owner, normal * (depth / 2.0f));
    }
    else
      MoveObject(a.owner, -normal * depth);
  }
  return true;
}

bool BoxBox(BoxCollider& a, BoxCollider& b)
{
  const glm::vec2 pa = PositionOf(a);
  const glm::vec2 d = pa - PositionOf(b);
  const float hx = b.width / 2.0f + a.width / 2.0f;
  const float hy = b.height / 2.0f + a.height / 2.0f;
  // The negated comparisons make touching edges, and any NaN, count as apart.
  if (!(hx > std::fabs(d.x)) || !(hy > std::fabs(d.y)))
    return false;
  const float ox = hx - std::fabs(d.x);
  const float oy = hy - std::fabs(d.y);
  // The contact's depth is the diagonal of the overlap rectangle, not the push distance. Take 2 by
  // 2 boxes with a at (1.5, 0.5) and b at the origin: ox is 0.5, oy is 1.5 and depth about 1.58,
  // but a is pushed only 0.5 along x.
  const float depth = std::sqrt(ox * ox + oy * oy);
  const float lengthSquared = d.x * d.x + d.y * d.y;
  const bool apart = lengthSquared != 0.0f;
  // This normal points from b to a, the reverse of CircleCircle, so a moves along it and b against
  // it.
  const glm::vec2 normal = apart ? d / std::sqrt(lengthSquared) : glm::vec2(1.0f, 0.0f);
  Record(a, b, normal, pa + normal * depth, depth);

  if (!Resolves(a, b) || !IsDynamic(a.owner))
    return true;
  // Push along the axis of least overlap; equal overlaps push along the normal.
  glm::vec2 axis = normal;
  float amount = depth;
  if (ox > oy)
  {
    axis = apart ? glm::vec2(0.0f, Sign(d.y)) : glm::vec2(1.0f, 0.0f);
    amount = oy;
  }
  else if (oy > ox)
  {
    axis = apart ? glm::vec2(Sign(d.x), 0.0f) : glm::vec2(1.0f, 0.0f);
    amount = ox;
  }
  if (IsDynamic(b.owner))
  {
    MoveObject(a.owner, axis * (amount / 2.0f));
    MoveObject(b.owner, -axis * (amount / 2.0f));
  }
  else
    MoveObject(a.owner, axis * amount);
  return true;
}

bool BoxCircle(BoxCollider& box, CircleCollider& circle)
{
  const glm::vec2 px = PositionOf(box);
  const glm::vec2 pc = PositionOf(circle);
  const glm::vec2 d = pc - px;
  // Cheap rejection using a circle drawn round the box; it must never be smaller than the box, or
  // real overlaps would be lost here.
  const float bound = box.halfDiagonal + circle.radius;
  if (d.x * d.x + d.y * d.y > bound * bound)
    return false;

  const float halfWidth = box.width / 2.0f;
  const float halfHeight = box.height / 2.0f;
  // Clamping the circle's centre to the box gives the box's nearest point. A centre inside stays
  // put, so the gap is zero and the pair overlaps.
  glm::vec2 closest = pc;
  if (closest.x > px.x + halfWidth)
    closest.x = px.x + halfWidth;
  if (closest.x < px.x - halfWidth)
    closest.x = px.x - halfWidth;
  if (closest.y > px.y + halfHeight)
    closest.y = px.y + halfHeight;
  if (closest.y < px.y - halfHeight)
    closest.y = px.y - halfHeight;
  const glm::vec2 gap = closest - pc;
  // Touching counts as an overlap here, unlike the other two tests.
  if (circle.radius * circle.radius < gap.x * gap.x + gap.y * gap.y)
    return false;

  const bool outX = std::fabs(d.x) > halfWidth;
  const bool outY = std::fabs(d.y) > halfHeight;
  glm::vec2 v = d;
  float extentSquared = halfWidth * halfWidth + halfHeight * halfHeight;
  // Beyond just one pair of sides, the normal is that face's axis; in the other cases it follows
  // the line between centres. A 4 by 2 box at the origin and a circle of radius 1 at (2.5, 0.5)
  // give normal (1, 0) and depth 2 + 1 - 2.5 = 0.5.
  if (outX && !outY)
  {
    v = glm::vec2(d.x, 0.0f);
    extentSquared = halfWidth * halfWidth;
  }
  else if (outY && !outX)
  {
    v = glm::vec2(0.0f, d.y);
    extentSquared = halfHeight * halfHeight;
  }
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Keeps the division below finite when the centres coincide; the normal is then the zero vector.
  if (length == 0.0f)
    length = 0.00001f;
  const glm::vec2 normal = v / length;
  const float depth = std::sqrt(extentSquared) + circle.radius - length;
  Record(box, circle, normal, closest, depth);

  if (!Resolves(box, circle))
    return true;
  // Either body may be the one that moves, so unlike the other two tests the argument order does
  // not decide who is pushed.
  const bool boxMoves = IsDynamic(box.owner);
  const bool circleMoves = IsDynamic(circle.owner);
  if (boxMoves && circleMoves)
  {
    MoveObject(box.owner, -normal * (depth / 2.0f));
    MoveObject(circle.owner, normal * (depth / 2.0f));
  }
  else if (boxMoves)
    MoveObject(box.owner, -normal * depth);
  else if (circleMoves)
    MoveObject(circle.owner, normal * depth);
  return true;
}
}
