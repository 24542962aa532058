/*
 * Forwards each call to the global audio system if there is one, reading the global pointer every
 * time.
 */
#include "status/StatusSound.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"

namespace StatusSound
{
void Play(const std::string& eventPath)
{
  if (AudioSystem* audio = EngineGlobals::audioSystem)
    audio->PlayEvent(eventPath);
}

void PlayNamed(const std::string& name)
{
  // GetLevelMusic turns the name into the event path that is played.
  if (AudioSystem* audio = EngineGlobals::audioSystem)
    audio->PlayEvent(audio->GetLevelMusic(name));
}

void SetParameter(const std::string& eventPath, const std::string& parameter, float value)
{
  if (AudioSystem* audio = EngineGlobals::audioSystem)
    audio->SetEventParameter(value, eventPath, parameter);
}
}
