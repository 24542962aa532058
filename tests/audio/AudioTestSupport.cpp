/*
 * Gives the audio tests a private directory of generated sounds, an audio system configured from
 * it, and ways to record and measure what comes out. The fixture enters the directory first,
 * because the sounds and the bank files are written to relative paths. Starting a system then
 * writes its configuration and loads it. For tests that use a real device, samples arrive on the
 * audio thread and are handed to the test through a buffer guarded by a mutex.
 */
#include "audio/AudioTestSupport.h"

#include "core/EngineGlobals.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() : previous(fs::current_path().string())
{
  std::string pattern = (fs::temp_directory_path() / "hullrun-audio-XXXXXX").string();
  // Replaces the X's in the string's own buffer with a unique suffix, so the pattern holds the
  // real path afterwards.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("no scratch directory");
  path = pattern;
  fs::create_directories(fs::path(path) / "Resources" / "audio");
  fs::current_path(path);
}

ScratchDirectory::~ScratchDirectory()
{
  // Leaves the directory before deleting it. The removal takes an error code, so a failure there
  // does not throw out of the destructor.
  fs::current_path(previous);
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

void WriteText(const std::string& path, const std::string& text)
{
  std::ofstream file(path, std::ios::binary);
  file << text;
}

namespace
{
// Writes the lowest byte first, whatever the machine's own order: 44100, or 0xAC44, in four bytes
// becomes 44 AC 00 00.
void PutLittleEndian(std::ofstream& file, std::uint32_t value, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    file.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}

void WriteWav(const std::string& path, std::size_t frames,
              const std::function<std::pair<float, float>(std::size_t)>& sample, int rate, int channels)
{
  // Two bytes per sample, so 4 for stereo. The channel count must be 1 or 2, as a frame supplies
  // only two values.
  const std::uint32_t frameBytes = 2 * static_cast<std::uint32_t>(channels);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * frameBytes;
  std::ofstream file(path, std::ios::binary);
  file << "RIFF";
  // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data header,
  // then the samples. One second of stereo gives 36 + 176400.
  PutLittleEndian(file, 36 + dataBytes, 4);
  file << "WAVEfmt ";
  PutLittleEndian(file, 16, 4);
  PutLittleEndian(file, 1, 2);  // PCM
  PutLittleEndian(file, static_cast<std::uint32_t>(channels), 2);
  PutLittleEndian(file, static_cast<std::uint32_t>(rate), 4);
  PutLittleEndian(file, static_cast<std::uint32_t>(rate) * frameBytes, 4);  // bytes per second
  PutLittleEndian(file, frameBytes, 2);
  PutLittleEndian(file, 16, 2);
  file << "data";
  PutLittleEndian(file, dataBytes, 4);
  for (std::size_t frame = 0; frame < frames; ++frame)
  {
    const auto [left, right] = sample(frame);
    const float values[] = {left, right};
    for (int channel = 0; channel < channels; ++channel)
    {
      // Clamped first, so that the result fits 16 bits. 0.5 becomes 16383.5 and rounds to 16384.
      const long quantised = std::lround(std::clamp(values[channel], -1.0f, 1.0f) * 32767.0f);
      PutLittleEndian(file, static_cast<std::uint32_t>(static_cast<std::int16_t>(quantised)), 2);
    }
  }
}

OutputCapture::OutputCapture()
{
  // SDL_mixer keeps this pointer, so the object must stay where it is until the destructor takes
  // the callback out again.
  Mix_SetPostMix(&OutputCapture::Collect, this);
}

OutputCapture::~OutputCapture()
{
  Mix_SetPostMix(nullptr, nullptr);
}

// Runs on the audio thread. The length is in bytes and the device must be delivering stereo
// floats: 4096 bytes are 1024 values, or 512 frames.
void OutputCapture::Collect(void* capture, unsigned char* stream, int length)
{
  auto* self = static_cast<OutputCapture*>(capture);
  const float* values = reinterpret_cast<const float*>(stream);
  std::lock_guard<std::mutex> lock(self->mutex);
  self->samples.insert(self->samples.end(), values, values + length / sizeof(float));
}

std::size_t OutputCapture::Collected()
{
  std::lock_guard<std::mutex> lock(mutex);
  return samples.size() / 2;
}

// With a change, count should exceed LeadFrames, or the recording ends before the change can be
// heard. The lock is held only briefly at each step, because Collected takes the same
// non-recursive mutex.
StereoFrames OutputCapture::Record(std::size_t count, const std::function<void()>& change)
{
  {
    std::lock_guard<std::mutex> lock(mutex);
    samples.clear();
  }
  // The dummy device plays in real time; allow it ten times the sound's length.
  const Uint32 deadline = SDL_GetTicks() + static_cast<Uint32>(count * 10000 / 44100) + 2000;
  // Both waits share one deadline, so the change does not extend the time allowed.
  auto waitFor = [&](std::size_t frames) {
    while (Collected() < frames)
    {
      if (SDL_GetTicks() > deadline)
        return false;
      SDL_Delay(2);
    }
    return true;
  };
  StereoFrames frames;
  if (change)
  {
    if (!waitFor(LeadFrames))
    {
      ADD_FAILURE() << "the sound device stopped sending frames";
      return frames;
    }
    // Called without the lock, so the audio thread can go on delivering while the change is made.
    change();
  }
  if (!waitFor(count))
  {
    ADD_FAILURE() << "the sound device stopped sending frames";
    return frames;
  }
  std::lock_guard<std::mutex> lock(mutex);
  // More frames than asked for may have arrived by now; only the first count are taken.
  for (std::size_t i = 0; i < count; ++i)
  {
    frames.left.push_back(samples[2 * i]);
    frames.right.push_back(samples[2 * i + 1]);
  }
  return frames;
}

void WriteStandardSounds()
{
  constexpr std::size_t second = 44100;
  WriteWav("Resources/audio/left.wav", second, [](std::size_t) { return std::make_pair(0.5f, 0.0f); });
  WriteWav("Resources/audio/right.wav", second, [](std::size_t) { return std::make_pair(0.0f, 0.5f); });
  WriteWav("Resources/audio/both.wav", second, [](std::size_t) { return std::make_pair(0.5f, 0.5f); });
  WriteWav("Resources/audio/ramp.wav", second, [](std::size_t frame) {
    return std::make_pair(0.5f * static_cast<float>(frame) / static_cast<float>(second), 0.25f);
  });
  // 441 Hz at this rate gives periods of exactly 100 frames, and 441 of them fill the file, so the
  // loop joins without a jump.
  WriteWav("Resources/audio/tone.wav", second, [](std::size_t frame) {
    const float value = 0.5f * std::sin(2.0f * 3.14159265f * 441.0f * static_cast<float>(frame) / 44100.0f);
    return std::make_pair(value, value);
  });
}

namespace
{
// The files must be in place before the configuration is loaded, and the working directory must
// already be the scratch one.
std::unique_ptr<AudioSystem> Configured(const std::string& bankJson, std::unique_ptr<AudioSystem> audio)
{
  WriteText("Resources/audio/AudioConfig.txt", "Test.bank\n");
  WriteText("Resources/audio/Test.bank", bankJson);
  WriteText("Resources/audio/LevelMusic.txt", "{}");
  audio->LoadAudioConfig();
  audio->Update();
  return audio;
}
}

std::unique_ptr<AudioSystem> StartAudio(const std::string& bankJson, double streamAboveSeconds)
{
  return Configured(bankJson, std::make_unique<AudioSystem>(streamAboveSeconds));
}

std::unique_ptr<AudioSystem> StartOfflineAudio(const std::string& bankJson, double streamAboveSeconds)
{
  return Configured(bankJson, std::make_unique<AudioSystem>(AudioSystem::Offline{}, streamAboveSeconds));
}

void AudioTest::SetUp()
{
  // The final 0 keeps a driver that the environment has already chosen.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  scratch = std::make_unique<ScratchDirectory>();
  WriteStandardSounds();
}

void AudioTest::TearDown()
{
  // The test's own system is gone by now, so the global must not keep pointing at it.
  EngineGlobals::audioSystem = nullptr;
  scratch.reset();
}

// Averages from up to but not including to, which must be greater than from and within the values.
// Summing in double keeps rounding small over long stretches.
float Mean(const std::vector<float>& values, std::size_t from, std::size_t to)
{
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i)
    sum += values[i];
  return static_cast<float>(sum / static_cast<double>(to - from));
}

float Rms(const std::vector<float>& values, std::size_t from, std::size_t to)
{
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i)
    sum += static_cast<double>(values[i]) * values[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Gives 0 for no values. A NaN leaves the result unchanged, so finiteness has to be checked
// separately.
float Peak(const std::vector<float>& values)
{
  float peak = 0.0f;
  for (float value : values)
    peak = std::max(peak, std::fabs(value));
  return peak;
}
