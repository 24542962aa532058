/*
 * Builds an emitter's table of keys and event paths from JSON and plays those events through the
 * global audio system, which may be absent. The start number PlayEvent returns is kept with its
 * key, and the destructor hands it back to stop the sounds still marked as playing.
 */
#include "audio/SoundEmitter.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "objects/ComponentRegistry.h"
#include "physics/ComponentFields.h"

#include <iostream>

namespace
{
const char* const ComponentName = "SoundEmitter";

void ReportBadSound(const std::string& fault)
{
  std::cout << "Component " << ComponentName << ": " << fault << "; it is left out" << std::endl;
}
}

SoundEmitter::~SoundEmitter()
{
  for (auto& entry : sounds)
  {
    if (!entry.second.playing)
      continue;
    if (EngineGlobals::audioSystem)
      EngineGlobals::audioSystem->StopOwnStart(entry.second.eventPath, entry.second.start, false);
    entry.second.playing = false;
  }
}

void SoundEmitter::Initialize()
{
  if (!firstSound.empty())
    Play(firstSound);
}

void SoundEmitter::Play(const std::string& key)
{
  Sound& sound = sounds[key];
  if (EngineGlobals::audioSystem)
    sound.start = EngineGlobals::audioSystem->PlayEvent(sound.eventPath);
  sound.playing = true;
}

void SoundEmitter::PlayOutliving(const std::string& key)
{
  auto found = sounds.find(key);
  if (found == sounds.end())
    return;
  if (EngineGlobals::audioSystem)
    EngineGlobals::audioSystem->PlayEvent(found->second.eventPath);
  // With the flag cleared the destructor passes this entry over, so the new start's number need
  // not be kept.
  found->second.playing = false;
}

Component* ReadSoundEmitter(Json::Value value)
{
  auto* emitter = new SoundEmitter;
  // A value that fails the check still yields an emitter, with no sounds, rather than null.
  if (!ComponentFields::CheckEntry(value, ComponentName))
    return emitter;
  const Json::Value list = value.isMember("Sounds") ? value["Sounds"] : Json::Value(Json::arrayValue);
  if (!list.isArray())
    ReportBadSound("\"Sounds\" is not an array");
  // Anything but an array is walked as an empty one, so FirstSound is still read.
  for (const Json::Value& entry : list.isArray() ? list : Json::Value(Json::arrayValue))
  {
    if (!entry.isArray() || entry.size() != 2 || !entry[0].isString() || !entry[1].isString())
    {
      ReportBadSound("an entry of \"Sounds\" is not a pair of strings [key, event path]");
      continue;
    }
    // A key listed twice keeps the later path.
    SoundEmitter::Sound& sound = emitter->sounds[entry[0].asString()];
    sound.eventPath = entry[1].asString();
    sound.playing = false;
  }
  emitter->firstSound = ComponentFields::Text(value, ComponentName, "FirstSound", "");
  return emitter;
}

REGISTER_COMPONENT_READER("SoundEmitter", ReadSoundEmitter);
