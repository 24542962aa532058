/*
 * Builds the pause menu from its layout and, on unloading, sets the pause parameter of two songs
 * back to 0.
 */
#include "menus/MenuPause.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "menus/MenuLayout.h"
#include "spaces/StateFactory.h"

namespace
{
const char* const PauseParameter = "Pause";
const char* const SecondSong = "event:/Music/Level2BGM";

const bool registered = StateFactory::RegisterMaker(MenuPauseState, []() -> State* { return new MenuPause; });
}

void MenuPause::Load()
{
  LoadMenuLayout(objects, LayoutPath);
}

void MenuPause::Unload()
{
  AudioSystem* audio = EngineGlobals::audioSystem;
  if (!audio)
    return;
  // Both songs are reset because this state doesn't keep track of which one the level was playing.
  audio->SetEventParameter(0.0f, audio->GetLevelMusic("LevelOne"), PauseParameter);
  audio->SetEventParameter(0.0f, SecondSong, PauseParameter);
}
