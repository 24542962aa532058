#pragma once

#include <array>
#include <cstdint>

// The boat's ten units of energy spread over its four systems. One record for the whole run: it is not
// reset by deaths, restarts or level changes. Only the driver's energy controls write it.
namespace EnergyDistribution
{
constexpr int SystemCount = 4;
constexpr std::int32_t MaximumLevel = 4;
constexpr std::int32_t TotalEnergy = 10;

enum System : int
{
  PropulsionSpeed = 0,
  PropulsionTurning = 1,
  Shield = 2,
  Weapons = 3
};

extern std::array<std::int32_t, SystemCount> energyLevels; // each 0 … 4
extern std::int32_t freeEnergy;                            // 0 … 10; levels + free = 10
extern std::int32_t selectedSystem;                        // 0 … 3
}
