/*
 * Keeps the game side's record of banks, events, buses and volumes, and turns each call into
 * changes for the mixer. A bank's descriptions are stored first; an event's sources and instance
 * are made when it is first loaded or played. Calls check names and values against these records
 * at once, then queue a change that Update hands to the mixer with the rest of the frame's. The
 * queue keeps call order, which lets a later change count on the instance an earlier one adds.
 */
#include "audio/AudioSystem.h"

#include "audio/AudioBank.h"
#include "audio/AudioJson.h"
#include "audio/AudioLog.h"
#include "audio/DecodedSource.h"
#include "audio/SoundStream.h"

#include <cmath>
#include <fstream>
#include <iostream>

namespace
{
const std::string AudioFolder = "Resources/audio/";
const std::string BankListPath = AudioFolder + "AudioConfig.txt";
const std::string NamedSoundsPath = AudioFolder + "LevelMusic.txt";

// Volumes run from silence to the level the content was made at; anything else (NaN too) is pulled in.
float LimitVolume(float volume)
{
  // The test is negated because a NaN fails every comparison, so it ends here as silence. For the
  // rest, -0.5 gives 0, 0.3 stays and 1.7 gives 1.
  if (!(volume > 0.0f))
    return 0.0f;
  return volume < 1.0f ? volume : 1.0f;
}

std::string Quoted(const std::string& name)
{
  return "\"" + name + "\"";
}
}

AudioSystem::AudioSystem(double streamAboveSeconds)
  : mixer(AudioDevice::SampleRate), sounds(AudioDevice::SampleRate, streamAboveSeconds)
{
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
  {
    AnnounceOff(std::string("no sound device could be opened (") + SDL_GetError() + ")");
    return;
  }
  // Set before the device is tried, so the destructor gives SDL's audio back even when no device
  // opens.
  audioSubsystem = true;
  std::string reason;
  if (!device.Open(mixer, reason))
  {
    AnnounceOff("no sound device could be opened (" + reason + ")");
    return;
  }
  on = true;
}

AudioSystem::AudioSystem(Offline, double streamAboveSeconds)
  : mixer(AudioDevice::SampleRate), sounds(AudioDevice::SampleRate, streamAboveSeconds), on(true), offline(true)
{
}

AudioSystem::~AudioSystem()
{
  // Closed by hand because the device member's own destructor would run only after this body, when
  // SDL's audio may already have been shut down.
  device.Close();
  if (audioSubsystem)
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::AnnounceOff(const std::string& why)
{
  std::cout << "Audio is off: " << why << "; the game runs without sound" << std::endl;
}

void AudioSystem::Queue(AudioMixer::Change change)
{
  // A change runs later, at Update, so its lambda must hold copies of what it needs and not
  // references to the caller's arguments.
  pending.push_back(std::move(change));
}

void AudioSystem::LoadAudioConfig()
{
  if (!on)
    return;
  LoadBankList();
  LoadNamedSounds();
}

void AudioSystem::LoadBankList()
{
  std::ifstream list(BankListPath);
  if (!list)
  {
    ReportAudioError("cannot open bank list " + BankListPath);
    return;
  }
  // Whole lines only: a last line that no newline ends is not a bank name.
  std::string line;
  while (std::getline(list, line) && !list.eof())
  {
    std::cout << "Loading Bank: " << AudioFolder << line << std::endl;
    LoadBank(AudioFolder + line);
  }
}

void AudioSystem::LoadNamedSounds()
{
  Json::Value root;
  if (!ReadAudioJson(NamedSoundsPath, "named-sound file", root))
    return;
  if (!root.isObject())
  {
    ReportAudioError("malformed named-sound file " + NamedSoundsPath + ": the file is not a JSON object");
    return;
  }
  for (const std::string& name : root.getMemberNames())
  {
    if (!root[name].isString())
    {
      ReportAudioError("malformed named-sound file " + NamedSoundsPath + ": the sound " + Quoted(name) +
                       " has no event path string");
      continue;
    }
    const std::string path = root[name].asString();
    std::cout << "Assigning event: " << path << " to level name: " << name << std::endl;
    namedSounds[name] = path;
  }
}

void AudioSystem::LoadBank(const std::string& path)
{
  if (!on || banks.count(path) != 0)
    return;
  AudioBank bank;
  if (!bank.Load(path))
    return;
  // Entered only after a successful load, so a bank that failed can be tried again, while a loaded
  // one is not read twice.
  banks.insert(path);
  for (const std::string& bus : bank.buses)
    AddBus(bus);
  for (AudioEventDescription& event : bank.events)
  {
    if (descriptions.count(event.path) != 0)
    {
      ReportAudioError("event " + Quoted(event.path) + " of bank " + path + " is defined by an earlier bank already");
      continue;
    }
    // Has to come before the emplace below, which moves the event's contents away.
    AddBus(event.bus);
    descriptions.emplace(event.path, std::move(event));
  }
}

void AudioSystem::AddBus(const std::string& bus)
{
  // A bus already entered keeps its volume: one set before its bank was read is not put back to
  // full.
  if (!busVolumes.emplace(bus, 1.0f).second)
    return;
  Queue([bus](AudioMixer& target) { target.AddBus(bus); });
}

void AudioSystem::LoadEvent(const std::string& path)
{
  if (!on || events.count(path) != 0)
    return;
  auto found = descriptions.find(path);
  if (found == descriptions.end())
  {
    ReportAudioError("unknown event " + Quoted(path));
    return;
  }
  // The sources are made here, on the calling thread, so the queued change only has to build the
  // instance while the mixer's lock is held.
  std::vector<std::shared_ptr<LayerSource>> sources;
  for (const AudioLayer& layer : found->second.layers)
    sources.push_back(MakeSource(layer));
  // From here the path counts as loaded, although the instance exists only once Update has run.
  // Changes queued later run after the one below, which is why they use Event(path) without a null
  // check.
  events.insert(path);
  Queue([path, description = found->second, sources](AudioMixer& target) {
    target.AddEvent(path, std::make_unique<AudioEventInstance>(description, sources, target.SampleRate()));
  });
  // Global values set before this event was loaded are passed on now; SetGlobalParameter reaches
  // only events already loaded.
  for (const auto& [name, value] : globalParameters)
    if (found->second.parameters.count(name) != 0)
      Queue([path, name = name, value = value](AudioMixer& target) { target.Event(path)->SetParameter(name, value); });
  if (eventsHeld && found->second.holds)
    Queue([path](AudioMixer& target) { target.Event(path)->Hold(true); });
}

std::shared_ptr<LayerSource> AudioSystem::MakeSource(const AudioLayer& layer)
{
  const SoundCache::Sound sound = sounds.Get(AudioFolder + layer.file);
  // Each layer gets a source of its own, since the source holds the read position; the decoded
  // samples behind it are shared.
  if (sound.whole)
    return std::make_shared<DecodedSource>(sound.whole, layer.loop);
  auto stream = std::make_shared<SoundStream>(sound.streamed, layer.loop, mixer.SampleRate());
  decoder.Add(stream);
  // Kept only offline: a game makes a stream for every song it starts.
  if (offline)
    streams.push_back(stream);
  return stream;
}

unsigned AudioSystem::PlayEvent(const std::string& path)
{
  if (!on)
    return 0;
  LoadEvent(path);
  // LoadEvent returns nothing, so a path still missing from the set is how a failed load shows.
  if (events.count(path) == 0)
    return 0;
  Queue([path](AudioMixer& target) { target.Event(path)->Start(); });
  // Counted when the start is queued, not when it sounds, so the number is valid for StopOwnStart
  // straight away.
  return ++starts[path];
}

void AudioSystem::StopEvent(const std::string& path, bool immediate)
{
  if (!on || events.count(path) == 0)
    return;
  Queue([path, immediate](AudioMixer& target) { target.Event(path)->Stop(immediate); });
}

void AudioSystem::StopOwnStart(const std::string& path, unsigned start, bool immediate)
{
  const auto found = starts.find(path);
  // If one owner's start returned 1 and another has since started the event and got 2, a stop with
  // 1 does nothing. The number 0 stands for a start that never happened and stops nothing.
  if (start != 0 && found != starts.end() && found->second == start)
    StopEvent(path, immediate);
}

void AudioSystem::SetEventParameter(float value, const std::string& eventPath, const std::string& parameterName)
{
  if (!on || events.count(eventPath) == 0)
    return;
  // at() finds the description because a path enters the events set only after LoadEvent has found
  // it there.
  if (descriptions.at(eventPath).parameters.count(parameterName) == 0)
  {
    if (unknownParameters.emplace(eventPath, parameterName).second)
      ReportAudioError("unknown parameter " + Quoted(parameterName) + " of event " + Quoted(eventPath));
    return;
  }
  // A NaN would reach every sample of the mix through the layer curves; the event keeps its last value.
  if (std::isnan(value))
  {
    ReportAudioError("parameter " + Quoted(parameterName) + " of event " + Quoted(eventPath) + " set to no number");
    return;
  }
  Queue([=](AudioMixer& target) { target.Event(eventPath)->SetParameter(parameterName, value); });
}

void AudioSystem::PresetEventParameter(float value, const std::string& eventPath, const std::string& parameterName)
{
  // Loading comes first because SetEventParameter ignores an event that is not loaded.
  LoadEvent(eventPath);
  SetEventParameter(value, eventPath, parameterName);
}

void AudioSystem::SetGlobalParameter(float value, const std::string& parameterName)
{
  if (!on)
    return;
  if (std::isnan(value))
  {
    ReportAudioError("global parameter " + Quoted(parameterName) + " set to no number");
    return;
  }
  // Remembered even when no loaded event has the parameter, for LoadEvent to apply later.
  globalParameters[parameterName] = value;
  for (const std::string& path : events)
    if (descriptions.at(path).parameters.count(parameterName) != 0)
      Queue([=](AudioMixer& target) { target.Event(path)->SetParameter(parameterName, value); });
}

void AudioSystem::HoldEvents(bool hold)
{
  if (!on)
    return;
  eventsHeld = hold;
  for (const std::string& path : events)
    if (descriptions.at(path).holds)
      Queue([path, hold](AudioMixer& target) { target.Event(path)->Hold(hold); });
}

std::string AudioSystem::GetLevelMusic(const std::string& name)
{
  return namedSounds[name];
}

void AudioSystem::Update()
{
  // A frame without changes neither takes the mixer's lock nor wakes the decoder.
  if (!on || pending.empty())
    return;
  mixer.Apply(pending);
  // A stream that has just restarted needs its ring refilled from the top.
  decoder.Wake();
}

void AudioSystem::SetMasterVolume(float volume)
{
  // Kept with no sound too: it is the player's choice, which the settings file keeps for a run with sound.
  masterVolume = LimitVolume(volume);
  if (on)
    QueueMasterGain();
}

void AudioSystem::SetFade(float level)
{
  if (!on)
    return;
  fade = LimitVolume(level);
  QueueMasterGain();
}

void AudioSystem::QueueMasterGain()
{
  // The product is taken now, so the change carries a plain number: a volume of 0.8 under a fade
  // of 0.5 queues 0.4. Both factors lie within 0 and 1, so the product does too.
  Queue([level = masterVolume * fade](AudioMixer& target) { target.SetMasterVolume(level); });
}

void AudioSystem::SetMasterPaused(bool paused)
{
  if (!on || paused == masterPaused)
    return;
  masterPaused = paused;
  Queue([paused](AudioMixer& target) { target.SetPaused(paused); });
}

float AudioSystem::GetBusVolume(const std::string& name) const
{
  auto found = busVolumes.find(name);
  // An unknown bus reads as full volume and is not entered here; SetBusVolume is what enters it.
  if (found != busVolumes.end())
    return found->second;
  if (on)
    ReportAudioError("unknown bus " + Quoted(name));
  return 1.0f;
}

void AudioSystem::SetBusVolume(const std::string& name, float volume)
{
  auto found = busVolumes.find(name);
  if (found == busVolumes.end())
  {
    // No bank read names it (with no sound none is read): the player's volume is kept all the same, as the
    // master's is, so that a run whose banks are missing does not show and save it as full. Said once.
    if (on)
      ReportAudioError("unknown bus " + Quoted(name));
    found = busVolumes.emplace(name, 1.0f).first;
  }
  found->second = LimitVolume(volume);
  if (on)
    Queue([name, level = found->second](AudioMixer& target) { target.SetBusVolume(name, level); });
}

void AudioSystem::HandleDeviceRemoved(const SDL_AudioDeviceEvent& event)
{
  // Only the loss of the output device in use matters; capture devices and other outputs are
  // ignored.
  if (!on || event.iscapture != 0 || event.which != device.Id())
    return;
  device.Close();
  std::string reason;
  // The same mixer goes to the new device, so events, positions and volumes carry over.
  if (device.Open(mixer, reason))
  {
    std::cout << "Audio device lost; the sound goes on through the default output device" << std::endl;
    return;
  }
  on = false;
  // With the system off, Update returns before it applies anything, so the waiting changes would
  // only be held for nothing.
  pending.clear();
  AnnounceOff("the sound device was lost and no other could be opened (" + reason + ")");
}

bool AudioSystem::IsEventPlaying(const std::string& path)
{
  // The check of on matters after a lost device: the mixer still holds instances marked as
  // playing, though nothing renders them.
  return on && mixer.IsPlaying(path);
}

std::size_t AudioSystem::DecodedBytes()
{
  return sounds.DecodedBytes() + decoder.RingBytes();
}
