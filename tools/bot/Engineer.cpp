/*
 * Shifts energy towards one of two splits, a tap at a time. The next move is chosen from the live
 * levels only once the queued taps have run out.
 */
#include "Engineer.h"

#include "status/EnergyDistribution.h"

#include <array>
#include <cstdint>

namespace
{
using Levels = std::array<std::int32_t, EnergyDistribution::SystemCount>;

// Speed, turning, shield, weapons.
constexpr Levels Cruising = {4, 4, 2, 0};
constexpr Levels Shooting = {2, 4, 0, 4};
constexpr SDL_Scancode SystemKeys[EnergyDistribution::SystemCount] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3,
                                                                      SDL_SCANCODE_4};
}

std::vector<SDL_Scancode> Engineer::Keys(bool shooting)
{
  if (taps.Empty())
  {
    const Levels& wanted = shooting ? Shooting : Cruising;
    const auto& levels = EnergyDistribution::energyLevels;
    int out = -1;
    int in = -1;
    // Counting down lets the lowest index win. From 4,4,2,0 to 2,4,0,4 with nothing free, out is
    // speed and in is weapons, so speed gives up a unit first.
    for (int system = EnergyDistribution::SystemCount - 1; system >= 0; --system)
    {
      if (levels[system] > wanted[system])
        out = system;
      if (levels[system] < wanted[system])
        in = system;
    }
    // Free units first; a system gives up its units only when none are free.
    if (in >= 0 && EnergyDistribution::freeEnergy > 0)
      taps.Add({SystemKeys[in], SDL_SCANCODE_P});
    else if (out >= 0)
      taps.Add({SystemKeys[out], SDL_SCANCODE_O});
  }
  return taps.Next();
}
