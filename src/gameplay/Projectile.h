#pragma once

#include "objects/Component.h"

#include <cstdint>
#include <glm/glm.hpp>

// What a shot of the boat carries: the damage it deals and the unit direction it was fired in. Pure data,
// read by the components that deliver the hit; only the gun that fires the shot adds it, so it has no
// archetype reader.
class Projectile : public Component
{
public:
  Projectile(std::int32_t damage, const glm::vec2& direction);

  std::int32_t damage;
  glm::vec2 direction;
};
