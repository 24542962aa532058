#include "physics/CollisionShapes.h"

#include "objects/Object.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/CollisionTable.h"
#include "physics/Displacement.h"

#include <algorithm>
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

void Record(Collider& a, Collider& b, const glm::vec2& normal, const glm::vec2& point, float depth)
{
  a.contacts.push_back(Contact{b.owner, normal, point, depth});
  b.contacts.push_back(Contact{a.owner, -normal, point, depth});
}

// A box as it lies in the world: turned with its owner, so that a boat heading north is met along its hull,
// not by the east-west box it was drawn as at the start.
struct BoxFrame
{
  glm::vec2 centre;
  glm::vec2 along;   // the unit axis of its width
  glm::vec2 across;  // the unit axis of its height
  float halfWidth;
  float halfHeight;
};

BoxFrame FrameOf(const BoxCollider& box)
{
  const float angle = box.owner->transform.rotation;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return BoxFrame{PositionOf(box), glm::vec2(c, s), glm::vec2(-s, c), box.width / 2.0f, box.height / 2.0f};
}

float Dot(const glm::vec2& u, const glm::vec2& v)
{
  return u.x * v.x + u.y * v.y;
}

// How far a box reaches from its centre along a unit axis.
float Reach(const BoxFrame& box, const glm::vec2& axis)
{
  return box.halfWidth * std::fabs(Dot(box.along, axis)) + box.halfHeight * std::fabs(Dot(box.across, axis));
}

// How far two boxes whose centres lie d apart reach past each other along a unit axis; not above zero where
// they stand apart along it.
float Overlap(const BoxFrame& a, const BoxFrame& b, const glm::vec2& axis, const glm::vec2& d)
{
  return Reach(a, axis) + Reach(b, axis) - std::fabs(Dot(d, axis));
}

// A vector turned by the angle whose cosine and sine are given.
glm::vec2 Turned(const glm::vec2& v, float c, float s)
{
  return glm::vec2(v.x * c - v.y * s, v.x * s + v.y * c);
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
  const BoxFrame fa = FrameOf(a);
  const BoxFrame fb = FrameOf(b);
  const glm::vec2 pa = fa.centre;
  const glm::vec2 d = pa - fb.centre;
  // Apart along any of the four axes of their sides, two boxes do not meet. Boxes that are not turned have two
  // axes between them, and the overlaps along a's are those along b's.
  const float ox = Overlap(fa, fb, fa.along, d);
  const float oy = Overlap(fa, fb, fa.across, d);
  const float obx = Overlap(fa, fb, fb.along, d);
  const float oby = Overlap(fa, fb, fb.across, d);
  if (!(ox > 0.0f) || !(oy > 0.0f) || !(obx > 0.0f) || !(oby > 0.0f))
    return false;
  const float lengthSquared = d.x * d.x + d.y * d.y;
  const bool apart = lengthSquared != 0.0f;
  // The side met is the axis of least overlap, facing away from b; equal overlaps along a's sides meet along
  // the line between the centres, by the diagonal. The contact carries that side, so that a boat grazing a
  // row of walls glances off it rather than off the line to the nearest wall's centre, which threw it back.
  auto away = [&](const glm::vec2& axis) { return apart ? axis * Sign(Dot(d, axis)) : fa.along; };
  glm::vec2 axis = apart ? d / std::sqrt(lengthSquared) : glm::vec2(1.0f, 0.0f);
  float amount = std::sqrt(ox * ox + oy * oy);
  if (ox > oy)
  {
    axis = away(fa.across);
    amount = oy;
  }
  else if (oy > ox)
  {
    axis = away(fa.along);
    amount = ox;
  }
  for (const auto& [side, overlap] : {std::make_pair(fb.along, obx), std::make_pair(fb.across, oby)})
    if (overlap < std::min({ox, oy, amount}))
    {
      axis = away(side);
      amount = overlap;
    }
  Record(a, b, axis, pa + axis * amount, amount);

  if (!Resolves(a, b) || !IsDynamic(a.owner))
    return true;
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
  // The circle's centre is turned about the box's into the box's own frame, where its sides lie along the
  // axes; what is found there is turned back into the world. An unturned box is met exactly as it lies.
  const float angle = box.owner->transform.rotation;
  const bool turned = angle != 0.0f;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const glm::vec2 pc = turned ? px + Turned(PositionOf(circle) - px, c, -s) : PositionOf(circle);
  const glm::vec2 d = pc - px;
  const float bound = box.halfDiagonal + circle.radius;
  if (d.x * d.x + d.y * d.y > bound * bound)
    return false;

  const float halfWidth = box.width / 2.0f;
  const float halfHeight = box.height / 2.0f;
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
  if (length == 0.0f)
    length = 0.00001f;
  const glm::vec2 normal = turned ? Turned(v / length, c, s) : v / length;
  const float depth = std::sqrt(extentSquared) + circle.radius - length;
  Record(box, circle, normal, turned ? px + Turned(closest - px, c, s) : closest, depth);

  if (!Resolves(box, circle))
    return true;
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
