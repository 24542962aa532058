#pragma once

#include "objects/Component.h"

#include <json/json.h>
#include <map>
#include <string>

// An object's sounds by short keys that designers choose, so game code plays "MachineGun" rather than an
// event path. Sounds it started fade out when the object goes, unless something has started them again since.
class SoundEmitter : public Component
{
public:
  struct Sound
  {
    std::string eventPath;
    bool playing = false;
    // Which of the event's starts this emitter made, so that it stops only its own (AudioSystem::StopOwnStart).
    unsigned start = 0;
  };

  SoundEmitter() : Component("SoundEmitter") {}
  ~SoundEmitter() override;
  void Initialize() override;

  // An unknown key is entered with an empty path, which plays nothing.
  void Play(const std::string& key);
  // Plays a known key's sound and leaves it to play out after the object goes, even if the object played it
  // before: an event has one instance, which this play hands on to whatever plays it next.
  void PlayOutliving(const std::string& key);

  std::map<std::string, Sound> sounds;
  std::string firstSound;
};

Component* ReadSoundEmitter(Json::Value value);
