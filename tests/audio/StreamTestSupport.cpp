/*
 * Writes the test sounds, loads a sound both decoded whole and ready to stream, and reads or
 * compares the sample buffers. A test fills a stream itself through FillUp, directly or from
 * ReadFrames, or lets a decoder thread do it and waits with WaitUntilBuffered. Buffers are
 * interleaved stereo, so frame f sits at floats 2f and 2f + 1.
 */
#include "audio/StreamTestSupport.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

void WriteStreamSounds()
{
  // The fixed seed gives the same noise on each run, so a failing frame can be found again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> value(-0.9f, 0.9f);
  std::vector<std::pair<float, float>> noise(NoiseFrames);
  for (auto& frame : noise)
    frame = {value(random), value(random)};
  WriteWav("Resources/audio/noise.wav", NoiseFrames, [&](std::size_t frame) { return noise[frame]; });
  std::filesystem::copy_file(std::string(HULLRUN_FIXTURES) + "/audio/chime.ogg", "Resources/audio/chime.ogg");
}

BothWays LoadBothWays(const std::string& path)
{
  SoundCache whole(StreamRate, 1e9);
  SoundCache streamed(StreamRate, 0.0);
  BothWays both{whole.Get(path).whole, streamed.Get(path).streamed};
  EXPECT_TRUE(both.whole) << path;
  EXPECT_TRUE(both.streamed) << path;
  return both;
}

void FillUp(SoundStream& stream)
{
  while (stream.Fill())
  {
  }
}

bool WaitUntilBuffered(const SoundStream& stream, std::size_t frames)
{
  const Uint32 deadline = SDL_GetTicks() + 10000;
  while (stream.Buffered() < frames)
  {
    if (SDL_GetTicks() > deadline)
      return false;
    SDL_Delay(1);
  }
  return true;
}

std::vector<float> ReadFrames(LayerSource& source, std::size_t count, std::size_t chunk, SoundStream* fill)
{
  std::vector<float> frames(2 * count);
  for (std::size_t done = 0; done < count; done += chunk)
  {
    if (fill)
      FillUp(*fill);
    // The last chunk may be short: 2500 frames in chunks of 1000 are read as 1000, 1000 and 500.
    source.Read(frames.data() + 2 * done, std::min(chunk, count - done));
  }
  return frames;
}

std::size_t FirstDifferentFrame(const std::vector<float>& a, const std::vector<float>& b)
{
  // Only the length both buffers share is compared.
  const std::size_t frames = std::min(a.size(), b.size()) / 2;
  for (std::size_t frame = 0; frame < frames; ++frame)
    if (a[2 * frame] != b[2 * frame] || a[2 * frame + 1] != b[2 * frame + 1])
      return frame;
  return frames;
}

int ThreadCount()
{
  std::ifstream status("/proc/self/status");
  std::string line;
  // "Threads:" is eight characters long; stoi skips the blanks between it and the number.
  while (std::getline(status, line))
    if (line.rfind("Threads:", 0) == 0)
      return std::stoi(line.substr(8));
  return 0;
}
