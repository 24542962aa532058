#pragma once

#include "audio/SoundFileReader.h"

#include <cstdint>
#include <memory>
#include <vector>

// A sound file read at the mixer's rate: straight through when the file has that rate, otherwise by
// straight lines between the file's frames (each output frame depends only on its position, so a seek
// gives the same samples as reading up to it). Past the last frame the line holds the last value.
class SoundDecoder
{
public:
  SoundDecoder(std::unique_ptr<SoundFileReader> file, int sampleRate);

  std::size_t Frames() const { return frames; }
  bool Seek(std::size_t frame);
  // Interleaved stereo; fewer frames than asked only at the end or where the file breaks off.
  std::size_t Read(float* out, std::size_t count);

private:
  // The file frame an output frame starts from, and how far it is on towards the next (0 to 1).
  std::uint64_t SourceFrame(std::size_t frame) const;
  float Fraction(std::size_t frame) const;
  // Makes the file frames [first, first + 2) present in the window, as far as the file has them.
  void Load(std::uint64_t first);

  std::unique_ptr<SoundFileReader> file;
  std::uint64_t fileRate;
  std::uint64_t rate;
  std::size_t frames;
  std::size_t position = 0;
  std::vector<float> window;  // file frames from windowStart, interleaved
  std::uint64_t windowStart = 0;
  std::size_t windowFrames = 0;
};
