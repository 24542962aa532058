#pragma once

#include <cstdint>
#include <string>

// What a weapon mount fires: shots per second, damage per hit before the weapons-energy bonus, and the
// archetype of the projectile.
struct WeaponRecord
{
  float fireRate = 6.0f;
  std::int32_t damage = 1;
  std::string projectile = "Bullet";
};
