#pragma once

#include <cstddef>
#include <vector>

// A decoded sound at the mixer's format: interleaved stereo float frames at the mixer's rate.
struct SoundData
{
  std::vector<float> samples;

  std::size_t Frames() const { return samples.size() / 2; }
};
