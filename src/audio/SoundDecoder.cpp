/*
 * Delivers a sound file's frames at the mixer's rate. With equal rates Seek and Read go straight
 * to the file; otherwise Read maps each output frame to a place between two file frames and Load
 * keeps those two in a small window that slides forward. The window moves only forward, so going
 * back needs Seek.
 */
#include "audio/SoundDecoder.h"

#include <algorithm>

namespace
{
// File frames read at a time while converting the rate.
constexpr std::size_t WindowFrames = 1024;
}

// The parameter is moved from first, so the other members read this->file. The length is rounded
// up: 100 frames at 44100 Hz become 109 at 48000, since output frame 108 starts at file frame
// 99.225, still inside.
SoundDecoder::SoundDecoder(std::unique_ptr<SoundFileReader> file, int sampleRate)
  : file(std::move(file)), fileRate(static_cast<std::uint64_t>(this->file->Rate())),
    rate(static_cast<std::uint64_t>(sampleRate)), frames(this->file->Frames())
{
  // Every output frame whose line starts inside the file.
  if (fileRate != rate)
    frames = static_cast<std::size_t>((frames * rate + fileRate - 1) / fileRate);
}

std::uint64_t SoundDecoder::SourceFrame(std::size_t frame) const
{
  // From 44100 to 48000 Hz, output frame 10 lies at 9.1875: this gives 9 and Fraction gives
  // 0.1875. The integer product keeps long sounds from drifting.
  return frame * fileRate / rate;
}

float SoundDecoder::Fraction(std::size_t frame) const
{
  return static_cast<float>(frame * fileRate % rate) / static_cast<float>(rate);
}

bool SoundDecoder::Seek(std::size_t frame)
{
  if (fileRate == rate)
    return file->Seek(frame);
  const std::uint64_t first = SourceFrame(frame);
  if (!file->Seek(static_cast<std::size_t>(first)))
    return false;
  position = frame;
  windowStart = first;
  // An empty window makes the next Load read from the place just sought.
  windowFrames = 0;
  return true;
}

void SoundDecoder::Load(std::uint64_t first)
{
  window.resize(2 * WindowFrames);
  while (first + 2 > windowStart + windowFrames)
  {
    // What lies before `first` is done with: the rest moves to the front and the file fills in behind it.
    const std::uint64_t end = windowStart + windowFrames;
    // At most one frame is kept, so there is room to read. With frames 0 to 1023 held and first at
    // 1023, that frame moves to the front and up to 1023 new ones follow it.
    const std::size_t kept = first < end ? static_cast<std::size_t>(end - first) : 0;
    std::copy_n(window.begin() + 2 * static_cast<std::ptrdiff_t>(windowFrames - kept), 2 * kept, window.begin());
    windowStart = end - kept;
    windowFrames = kept;
    const std::size_t got = file->Read(window.data() + 2 * kept, WindowFrames - kept);
    if (got == 0)
      return;
    windowFrames += got;
  }
}

std::size_t SoundDecoder::Read(float* out, std::size_t count)
{
  if (fileRate == rate)
    return file->Read(out, count);
  std::size_t done = 0;
  for (; done < count && position < frames; ++done, ++position)
  {
    const std::uint64_t first = SourceFrame(position);
    Load(first);
    // The file broke off before its stated length, so Read returns what it has so far.
    if (first >= windowStart + windowFrames)
      break;
    const float* from = window.data() + 2 * (first - windowStart);
    // The file's last frame has no neighbour and stands in for it, which holds its value.
    const float* to = first + 1 < windowStart + windowFrames ? from + 2 : from;
    const float along = Fraction(position);
    out[2 * done] = from[0] + (to[0] - from[0]) * along;
    out[2 * done + 1] = from[1] + (to[1] - from[1]) * along;
  }
  return done;
}
