#pragma once

#include "audio/AudioDevice.h"
#include "audio/AudioEventDescription.h"
#include "audio/AudioMixer.h"
#include "audio/SoundCache.h"
#include "audio/StreamDecoder.h"

#include <SDL2/SDL.h>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

class SoundStream;

// The game's sound: banks of events listed in "Resources/audio/AudioConfig.txt", one stored instance per
// event path, buses, a master volume and pause, and the named sounds of "Resources/audio/LevelMusic.txt".
// Changes made during a frame reach the sound device together at Update. Without a sound device (unless
// made offline) every call does nothing.
class AudioSystem
{
public:
  struct Offline
  {
  };

  // Opens the sound device; when none opens, one line says so and the system stays off. Sound files longer
  // than streamAboveSeconds are streamed rather than decoded whole.
  explicit AudioSystem(double streamAboveSeconds = SoundCache::StreamAboveSeconds);
  // On without a sound device: nothing makes its mix but a caller of Mixer().Render, on its own thread and as
  // fast as it likes, so the tests check the mix's arithmetic without waiting on a device that plays in real
  // time.
  explicit AudioSystem(Offline, double streamAboveSeconds = SoundCache::StreamAboveSeconds);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void LoadAudioConfig();
  void LoadBank(const std::string& path);
  // Creates the stored instance of an event of a loaded bank: its short sound files are decoded, its long
  // ones get a stream each.
  void LoadEvent(const std::string& path);

  // Starts the stored instance of the event; a playing one starts again from the beginning. The start's
  // number among the event's starts (from 1), or 0 when nothing was started.
  unsigned PlayEvent(const std::string& path);
  // Immediate cuts; otherwise the event fades out over its bank's fade-out time.
  void StopEvent(const std::string& path, bool immediate);
  // Stops the event only if nothing has started it again since the start of that number: one instance plays
  // each event, so an owner going (a sunk level, deleted the frame after the restart that replaced it) would
  // otherwise stop the song or the engine its successor has just started.
  void StopOwnStart(const std::string& path, unsigned start, bool immediate);
  // Ignored for an event that was never played or loaded.
  void SetEventParameter(float value, const std::string& eventPath, const std::string& parameterName);
  // Loads the event if need be and sets the parameter, for an event about to start: one started afresh
  // takes its parameters' values at once, so a song set first starts where its screen is, not at the
  // intensity the last fight left it at.
  void PresetEventParameter(float value, const std::string& eventPath, const std::string& parameterName);
  // Sets the parameter on every event that has one of that name, now and when it is loaded later (the pause
  // menu quietens whatever listens to "Pause"); events without it are left alone.
  void SetGlobalParameter(float value, const std::string& parameterName);
  // Holds every event whose bank says it "holds" where it is, or lets them go on, now and when loaded later.
  void HoldEvents(bool hold);
  // The event path of a named sound; an unknown name gives "" and is entered with that empty value.
  std::string GetLevelMusic(const std::string& name);

  // Hands this frame's changes to the mixer.
  void Update();

  // The player's master volume, and the fade a screen transition lays over it: the mix hears their product,
  // so a fade never changes the volume the player chose. The master's and the buses' volumes are kept with
  // no sound too, so that the settings saved on a silent run keep the player's choice.
  float GetMasterVolume() const { return masterVolume; }
  void SetMasterVolume(float volume);
  float GetFade() const { return fade; }
  void SetFade(float level);
  void SetMasterPaused(bool paused);
  bool IsMasterPaused() const { return masterPaused; }
  float GetBusVolume(const std::string& name) const;
  void SetBusVolume(const std::string& name, float volume);

  // An output device went away: play on through the default device, or go silent when none opens.
  void HandleDeviceRemoved(const SDL_AudioDeviceEvent& event);

  bool IsOn() const { return on; }
  SDL_AudioDeviceID DeviceId() const { return device.Id(); }
  const std::map<std::string, std::string>& NamedSounds() const { return namedSounds; }
  // Whether the mixer is sounding the event (changes count once Update has passed them on).
  bool IsEventPlaying(const std::string& path);
  // Decoded samples held: whole sounds, the heads of streamed ones and the streams' rings.
  std::size_t DecodedBytes();

  // An offline system's mix; with a device, the device's thread alone renders it.
  AudioMixer& Mixer() { return mixer; }
  // Every stream an offline system has made. An offline render lets their decoder get ahead first, as a
  // device's real-time pace does.
  const std::vector<std::shared_ptr<const SoundStream>>& Streams() const { return streams; }

private:
  // Hands the mixer the master volume under the fade.
  void QueueMasterGain();
  void LoadBankList();
  void LoadNamedSounds();
  void AddBus(const std::string& bus);
  std::shared_ptr<LayerSource> MakeSource(const AudioLayer& layer);
  void Queue(AudioMixer::Change change);
  static void AnnounceOff(const std::string& why);

  AudioMixer mixer;
  AudioDevice device;
  SoundCache sounds;
  // Declared after the mixer so that its thread is stopped before the mixer goes.
  StreamDecoder decoder;
  std::vector<std::shared_ptr<const SoundStream>> streams;
  bool on = false;
  bool offline = false;
  bool audioSubsystem = false;  // this system holds a reference on SDL's audio
  std::set<std::string> banks;
  std::map<std::string, AudioEventDescription> descriptions;
  std::set<std::string> events;  // paths with a stored instance
  // How many times each event has been started.
  std::map<std::string, unsigned> starts;
  std::map<std::string, float> busVolumes;
  float masterVolume = 1.0f;
  float fade = 1.0f;
  bool masterPaused = false;
  std::map<std::string, std::string> namedSounds;
  std::map<std::string, float> globalParameters;
  // The unknown parameters reported so far, with their events: a caller that sets one every frame (a song's
  // intensity misspelt in its level) is told once, not sixty times a second.
  std::set<std::pair<std::string, std::string>> unknownParameters;
  bool eventsHeld = false;
  std::vector<AudioMixer::Change> pending;
};
