/*
 * Turns a request to end a screen's music into a stop of its event, looking the event up when only
 * its name is known.
 */
#include "screens/ScreenMusic.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"

namespace ScreenMusic
{
void FadeOut(const std::string& eventPath)
{
  if (AudioSystem* audio = EngineGlobals::audioSystem)
    audio->StopEvent(eventPath, false);
}

void FadeOutNamed(const std::string& name)
{
  if (AudioSystem* audio = EngineGlobals::audioSystem)
    audio->StopEvent(audio->GetLevelMusic(name), false);
}
}
