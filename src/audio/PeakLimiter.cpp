#include "audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace
{
// Half a float step below 1: 1 minus a smaller cut is exactly 1.
constexpr float NoCut = 2.9e-8f;
}

PeakLimiter::PeakLimiter(int sampleRate)
  : attackFrames(static_cast<int>(std::lround(AttackSeconds * static_cast<float>(sampleRate)))),
    descent(1.0f / static_cast<float>(std::max(attackFrames, 1))),
    keep(std::exp(-1.0f / (RecoverySeconds * static_cast<float>(sampleRate))))
{
}

void PeakLimiter::PlanDescents(const float* stereo, int frames)
{
  ceiling.resize(static_cast<std::size_t>(frames));
  for (int frame = 0; frame < frames; ++frame)
  {
    const float peak = std::max(std::abs(stereo[2 * frame]), std::abs(stereo[2 * frame + 1]));
    ceiling[frame] = peak > 1.0f ? 1.0f / peak : 1.0f;
  }
  // Each frame takes the lowest gain of the attack time ahead, so the gain is down before a crest rises
  // and stays level across it instead of following the wave up to full scale.
  for (int frame = 0; frame < frames; ++frame)
  {
    const int end = std::min(frames, frame + attackFrames + 1);
    ceiling[frame] = *std::min_element(ceiling.begin() + frame, ceiling.begin() + end);
  }
  // And it comes down to that level over the attack time rather than in one step.
  float later = 1.0f;
  for (int frame = frames - 1; frame >= 0; --frame)
  {
    later = std::min(ceiling[frame], later + descent);
    ceiling[frame] = later;
  }
}

void PeakLimiter::Process(float* stereo, int frames)
{
  PlanDescents(stereo, frames);
  for (int frame = 0; frame < frames; ++frame)
  {
    // The cut decays rather than the gain rising: near 1 a float gain moves in steps too coarse for a slow
    // return, and would stop short of full gain. Once the cut is gone a quiet mix goes on bit for bit.
    cut = cut * keep < NoCut ? 0.0f : cut * keep;
    float gain = 1.0f - cut;
    if (ceiling[frame] < gain)
    {
      gain = ceiling[frame];
      cut = 1.0f - gain;
    }
    stereo[2 * frame] *= gain;
    stereo[2 * frame + 1] *= gain;
  }
}
