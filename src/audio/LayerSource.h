#pragma once

#include <cstddef>

// Where one layer of a playing event takes its frames from, read in order from the sound's first frame.
// The mixer reads every layer of an event the same number of frames at a time, so the layers stay
// aligned. Every call comes with the mixer's lock.
class LayerSource
{
public:
  virtual ~LayerSource() = default;

  // One pass of the sound at the mixer's rate.
  virtual std::size_t Frames() const = 0;
  // The next Read starts at the first frame again.
  virtual void Restart() = 0;
  // The next frames as interleaved stereo: a loop wraps to its start, a one-shot past its end is silent.
  virtual void Read(float* out, std::size_t count) = 0;
};
