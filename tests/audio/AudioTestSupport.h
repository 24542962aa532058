#pragma once

#include "audio/AudioSystem.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// A fresh working directory with an empty "Resources/audio/" for one test; the old one comes back after.
class ScratchDirectory
{
public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& Path() const { return path; }

private:
  std::string previous;
  std::string path;
};

void WriteText(const std::string& path, const std::string& text);

// A 16-bit WAV file, stereo at 44.1 kHz unless asked otherwise; sample(frame) gives the left and right values
// in [-1, 1] (a mono file takes the left).
void WriteWav(const std::string& path, std::size_t frames,
              const std::function<std::pair<float, float>(std::size_t)>& sample, int rate = 44100, int channels = 2);

// A stretch of the mix, a channel at a time.
struct StereoFrames
{
  std::vector<float> left;
  std::vector<float> right;
};

// Everything the sound device is sent, taken after SDL_mixer's final mix. The tests of the mix's arithmetic
// render it offline instead (OfflineMix.h); this is for those of the device's wiring, and of the game.
class OutputCapture
{
public:
  OutputCapture();
  ~OutputCapture();

  // Forgets what was sent so far, then waits until count frames have been sent and returns them. A change
  // is made once the first LeadFrames have been sent, so the frames show the sound before and after it.
  static constexpr std::size_t LeadFrames = 1024;
  StereoFrames Record(std::size_t count, const std::function<void()>& change = {});

private:
  std::size_t Collected();
  static void Collect(void* capture, unsigned char* stream, int length);

  std::mutex mutex;
  std::vector<float> samples;
};

// Sounds shared by the tests, all one second long, written into "Resources/audio/".
// "left.wav" 0.5 on the left only, "right.wav" 0.5 on the right only, "both.wav" 0.5 on both,
// "ramp.wav" rising from 0 to 0.5 on the left with 0.25 on the right, "tone.wav" a 441 Hz sine of 0.5.
void WriteStandardSounds();

// Writes the bank list (one bank, "Test.bank", with its final newline), the bank and an empty
// named-sound table, then makes the audio system and loads its configuration. Sounds longer than
// streamAboveSeconds (and than a stream's head) are streamed.
std::unique_ptr<AudioSystem> StartAudio(const std::string& bankJson,
                                        double streamAboveSeconds = SoundCache::StreamAboveSeconds);
// The same with an offline system, whose mix the test renders (OfflineMix.h).
std::unique_ptr<AudioSystem> StartOfflineAudio(const std::string& bankJson,
                                               double streamAboveSeconds = SoundCache::StreamAboveSeconds);

// The tests of the device's wiring need a device that plays; SDL's dummy driver is one, wherever the tests run.
class AudioTest : public testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<ScratchDirectory> scratch;
};

float Mean(const std::vector<float>& values, std::size_t from, std::size_t to);
float Rms(const std::vector<float>& values, std::size_t from, std::size_t to);
float Peak(const std::vector<float>& values);
