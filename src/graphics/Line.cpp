#include "graphics/Line.h"

#include "core/Heading.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"

#include <cmath>

namespace
{
// The block has no keys: the owner sets the end points and thickness after creation.
Component* ReadLine(Json::Value)
{
  return new Line;
}
}

REGISTER_COMPONENT_READER("Line", ReadLine);

Line::Line() : Component("Line") {}

void Line::Update()
{
  const glm::vec3 d = end - start;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  Transform& transform = owner->transform;
  transform.SetScale(glm::vec3(length, thickness, 1.0f));
  transform.SetPosition((start + end) / 2.0f);
  // Only the planar direction turns the quad; a segment along -x keeps rotation 0, which draws the
  // same symmetric quad as a half turn.
  transform.SetRotation(HeadingOf(d.x, d.y));
}
