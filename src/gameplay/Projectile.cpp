/*
 * Stores the direction as given, so the caller must pass it normalised.
 */
#include "gameplay/Projectile.h"

Projectile::Projectile(std::int32_t damage, const glm::vec2& direction)
  : Component("Projectile"), damage(damage), direction(direction)
{
}
