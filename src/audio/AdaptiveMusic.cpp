#include "audio/AdaptiveMusic.h"

#include "audio/AudioSystem.h"
#include "audio/SoundEmitter.h"
#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "enemies/EngagedEnemies.h"
#include "gameplay/GameFlags.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "physics/ComponentFields.h"

#include <iostream>

namespace
{
const char* const ComponentName = "AdaptiveMusic";
const char* const FirstSong = "Music";
const char* const SecondSong = "Music2";
constexpr float CalmLevel = 0.0f;
constexpr float AlertLevel = 0.26f;
constexpr float BattleLevel = 1.0f;

// The first song jumps straight to full intensity once two enemies chase the boat; the second song
// builds in two steps. A single chaser (or a count gone wrong) keeps the first song where it was.
float NextLevel(bool firstSong, std::int32_t engaged, float level)
{
  if (engaged < 0)
    return level;
  if (engaged == 0)
    return CalmLevel;
  if (firstSong)
    return engaged >= 2 ? BattleLevel : level;
  return engaged <= 2 ? AlertLevel : BattleLevel;
}
}

SoundEmitter* AdaptiveMusic::Emitter() const
{
  return owner ? owner->GetComponent<SoundEmitter>() : nullptr;
}

void AdaptiveMusic::Initialize()
{
  SoundEmitter* emitter = Emitter();
  if (!emitter)
  {
    // Without the emitter there is nothing to play; the level goes on without music.
    Error error(ComponentName, "Initialize");
    error.Add("AdaptiveMusic needs a SoundEmitter on the same object: " + (owner ? owner->name : std::string()));
    std::cout << error;
    return;
  }
  emitter->Play("Ambience");
  song = GameFlags::alternateSong ? FirstSong : SecondSong;
  // The song starts where the level is, not at the intensity the fight before left it at (a restarted
  // level's, or the last level's where two share the song).
  level = NextLevel(song == FirstSong, EngagedEnemies::count, CalmLevel);
  const std::string& path = emitter->sounds[song].eventPath;
  if (EngineGlobals::audioSystem && !path.empty())
    EngineGlobals::audioSystem->PresetEventParameter(level, path, parameter);
  emitter->Play(song);
}

void AdaptiveMusic::Update()
{
  SoundEmitter* emitter = Emitter();
  if (!emitter)
    return;
  level = NextLevel(song == FirstSong, EngagedEnemies::count, level);
  if (EngineGlobals::audioSystem)
    EngineGlobals::audioSystem->SetEventParameter(level, emitter->sounds[song].eventPath, parameter);
}

Component* ReadAdaptiveMusic(Json::Value value)
{
  auto* music = new AdaptiveMusic;
  if (!ComponentFields::CheckEntry(value, ComponentName))
    return music;
  music->song = ComponentFields::Text(value, ComponentName, "Song", "");
  music->parameter = ComponentFields::Text(value, ComponentName, "Parameter", "");
  return music;
}

REGISTER_COMPONENT_READER("AdaptiveMusic", ReadAdaptiveMusic);
