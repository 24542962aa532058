#pragma once

#include "audio/AudioEventInstance.h"
#include "audio/GainRamp.h"
#include "audio/PeakLimiter.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Mixes every playing event into one stereo float stream. The sound device's thread calls Render; the
// game's thread changes the mix only through Apply, so a batch of changes lands between two buffers
// and every event of the batch starts on the same frame.
class AudioMixer
{
public:
  using Change = std::function<void(AudioMixer&)>;

  explicit AudioMixer(int sampleRate);

  // Fills frames of interleaved stereo into out.
  void Render(float* out, int frames);
  // Runs the changes in order under the mixer's lock and empties the list.
  void Apply(std::vector<Change>& changes);
  bool IsPlaying(const std::string& eventPath);

  // The operations below run inside Apply.
  void AddEvent(const std::string& path, std::unique_ptr<AudioEventInstance> instance);
  void AddBus(const std::string& bus);
  AudioEventInstance* Event(const std::string& path);
  void SetBusVolume(const std::string& bus, float volume);
  void SetMasterVolume(float volume);
  void SetPaused(bool paused);

  int SampleRate() const { return sampleRate; }

private:
  struct Bus
  {
    GainRamp volume;
    std::vector<float> frameGains;
  };

  Bus& FindBus(const std::string& bus);

  int sampleRate;
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<AudioEventInstance>> events;
  std::map<std::string, Bus> buses;
  GainRamp master;
  PeakLimiter limiter;
  bool paused = false;
};
