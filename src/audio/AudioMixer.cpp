/*
 * Sums the playing events into one stereo buffer: master and bus gains are worked out frame by
 * frame, each playing event adds itself scaled by its bus, and the limiter goes over the sum last.
 * Apply, IsPlaying and Render take the mutex; the other methods take no lock and rely on running
 * inside a change that Apply calls. The mutex is not recursive, so a change must not call Apply or
 * IsPlaying itself.
 */
#include "audio/AudioMixer.h"

#include <algorithm>

AudioMixer::AudioMixer(int sampleRate) : sampleRate(sampleRate), master(1.0f, sampleRate), limiter(sampleRate) {}

void AudioMixer::Apply(std::vector<Change>& changes)
{
  std::lock_guard<std::mutex> lock(mutex);
  for (Change& change : changes)
    change(*this);
  changes.clear();
}

bool AudioMixer::IsPlaying(const std::string& eventPath)
{
  std::lock_guard<std::mutex> lock(mutex);
  AudioEventInstance* instance = Event(eventPath);
  return instance && instance->Playing();
}

void AudioMixer::AddEvent(const std::string& path, std::unique_ptr<AudioEventInstance> instance)
{
  // The bus must exist before the event can play, because Render looks it up with at(), which
  // throws for a missing name.
  AddBus(instance->Bus());
  events[path] = std::move(instance);
}

void AudioMixer::AddBus(const std::string& bus)
{
  FindBus(bus);
}

AudioMixer::Bus& AudioMixer::FindBus(const std::string& bus)
{
  auto found = buses.find(bus);
  if (found == buses.end())
    found = buses.emplace(bus, Bus{GainRamp(1.0f, sampleRate), {}}).first;
  return found->second;
}

AudioEventInstance* AudioMixer::Event(const std::string& path)
{
  auto found = events.find(path);
  return found == events.end() ? nullptr : found->second.get();
}

void AudioMixer::SetBusVolume(const std::string& bus, float volume)
{
  FindBus(bus).volume.SetTarget(volume);
}

void AudioMixer::SetMasterVolume(float volume)
{
  master.SetTarget(volume);
}

void AudioMixer::SetPaused(bool pause)
{
  paused = pause;
}

void AudioMixer::Render(float* out, int frames)
{
  std::fill(out, out + 2 * frames, 0.0f);
  std::lock_guard<std::mutex> lock(mutex);
  // A paused mix keeps every position where it was, so resuming carries on from the same frame.
  if (paused)
    return;
  for (auto& entry : buses)
    entry.second.frameGains.resize(static_cast<std::size_t>(frames));
  for (int frame = 0; frame < frames; ++frame)
  {
    // The master steps once a frame, outside the bus loop, or its ramp would run faster with more
    // buses.
    const float masterGain = master.Next();
    for (auto& entry : buses)
      entry.second.frameGains[frame] = masterGain * entry.second.volume.Next();
  }
  for (auto& entry : events)
    if (entry.second->Playing())
      entry.second->Mix(out, frames, buses.at(entry.second->Bus()).frameGains.data());
  limiter.Process(out, frames);
}
