#include "physics/VelocityResponse.h"

#include "objects/Object.h"
#include "physics/Collider.h"
#include "physics/Displacement.h"
#include "physics/Physics.h"

#include <cmath>

namespace
{
void Reflect(glm::vec2& velocity, const glm::vec2& n)
{
  // k is taken before either component changes, as both need the old velocity. With normal (0, 1)
  // and velocity (3, -4), k is -4 and the result is (3, 4); the normal must have length 1 for the
  // speed to be kept.
  const float k = n.y * velocity.y + n.x * velocity.x;
  velocity.x -= k * n.x * 2.0f;
  velocity.y -= k * n.y * 2.0f;
}

float Length(const glm::vec2& v)
{
  return std::sqrt(v.x * v.x + v.y * v.y);
}

void Exchange(Physics& first, Physics& second, const glm::vec2& n)
{
  // A massless body would turn the exchange into infinities; such pairs keep their velocities.
  if (first.mass == 0.0f || second.mass == 0.0f)
    return;
  const float normalLength = Length(n);
  const glm::vec2 m = normalLength == 0.0f ? -n : -n / normalLength;
  const glm::vec2 vf = first.velocity;
  const glm::vec2 vs = second.velocity;
  const float sf = Length(vf);
  const float ss = Length(vs);
  // The absolute cosine between velocity and normal: 1 head-on, 0 for a graze. A body at rest gets
  // 0 instead of 0/0.
  const float tf = sf == 0.0f ? 0.0f : std::fabs((vf.x / sf) * (-m.x) + (vf.y / sf) * (-m.y));
  const float ts = ss == 0.0f ? 0.0f : std::fabs((vs.x / ss) * m.x + (vs.y / ss) * m.y);
  first.velocity = (m * ss * second.mass * ts + vf * (1.0f - ts)) / first.mass;
  second.velocity = (-m * sf * first.mass * tf + vs * (1.0f - tf)) / second.mass;
}
}

void ApplyVelocityResponse(Collider& first, Collider& second)
{
  Physics* f = PhysicsOf(first.owner);
  Physics* s = PhysicsOf(second.owner);
  if (!f || !s || f->motionType != MotionType::Dynamic || first.contacts.empty())
    return;
  glm::vec2 normal = first.contacts.back().normal;
  // The exchange needs the normal from the first body towards the second, as the circles' test gives it; the
  // boxes' gives it the other way, and a ram then drew the rammed boat onto the enemy at twice its speed,
  // where it stayed, held and hit until it sank.
  const glm::vec3 between = second.owner->transform.position - first.owner->transform.position;
  if (normal.x * between.x + normal.y * between.y < 0.0f)
    normal = -normal;
  if (s->motionType != MotionType::Dynamic)
    Reflect(f->velocity, normal);
  else
    Exchange(*f, *s, normal);
}
