#pragma once

#include "physics/Collider.h"

// A circle centred on its owner.
class CircleCollider : public Collider
{
public:
  CircleCollider(std::string collisionGroup, float radius);

  bool Collide(Collider* other) override;
  OutlinePoints GetOutlinePoints() const override;

  float radius;
};
