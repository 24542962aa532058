#pragma once

#include <cstdint>

// How many enemies have noticed the player and still exist; enemies count themselves in and out,
// and the adaptive music follows it.
namespace EngagedEnemies
{
extern std::int32_t count;
}
