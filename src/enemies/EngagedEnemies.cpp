/*
 * Defines the one shared tally of engaged enemies, starting at zero.
 */
#include "enemies/EngagedEnemies.h"

namespace EngagedEnemies
{
std::int32_t count = 0;
}
