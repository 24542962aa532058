#pragma once

#include "audio/AudioTestSupport.h"
#include "audio/LayerSource.h"
#include "audio/SoundCache.h"
#include "audio/SoundStream.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Streams read without the decoder thread: the test says when a stream's decoder runs, so what a stream
// holds at each read is known.

constexpr int StreamRate = 44100;

// "noise.wav": NoiseFrames frames of stereo noise, every sample its own value, so a frame out of place shows.
// "chime.ogg": the Ogg Vorbis fixture, 26460 frames. Both are far longer than a stream's head.
constexpr std::size_t NoiseFrames = 30000;
void WriteStreamSounds();

// The same file decoded whole and ready to stream.
struct BothWays
{
  std::shared_ptr<const SoundData> whole;
  std::shared_ptr<const StreamedSound> streamed;
};
BothWays LoadBothWays(const std::string& path);

// Runs the stream's decoder until its ring is full or the sound has ended.
void FillUp(SoundStream& stream);

// With the decoder thread running instead: polls until the stream holds at least `frames` ready, for at most
// ten seconds.
bool WaitUntilBuffered(const SoundStream& stream, std::size_t frames);

// Reads count frames a chunk at a time, filling the stream (when one is given) before each chunk.
std::vector<float> ReadFrames(LayerSource& source, std::size_t count, std::size_t chunk, SoundStream* fill = nullptr);

// The first frame at which two interleaved stereo buffers differ; the frame count when they agree.
std::size_t FirstDifferentFrame(const std::vector<float>& a, const std::vector<float>& b);

// The threads this process runs now.
int ThreadCount();
