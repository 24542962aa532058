/*
 * The run starts with 1 + 1 units assigned and 8 free.
 */
#include "status/EnergyDistribution.h"

namespace EnergyDistribution
{
std::array<std::int32_t, SystemCount> energyLevels{1, 1, 0, 0};
std::int32_t freeEnergy = 8;
std::int32_t selectedSystem = 0;
}
