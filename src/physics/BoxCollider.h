#pragma once

#include "physics/Collider.h"

// An axis-aligned box centred on its owner; rotation only turns its outline points.
class BoxCollider : public Collider
{
public:
  BoxCollider(std::string collisionGroup, float width, float height);

  bool Collide(Collider* other) override;
  OutlinePoints GetOutlinePoints() const override;

  float width;
  float height;
  float halfDiagonal;  // bounding radius for the box–circle early out
};
