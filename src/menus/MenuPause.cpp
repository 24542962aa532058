#include "menus/MenuPause.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "menus/MenuLayout.h"
#include "spaces/StateFactory.h"

namespace
{
// Everything that listens to it quietens under the menu: the music sinks, the boat's engine and fire fall
// silent (their objects do not update while the level is paused, so they could not do it themselves). What
// holds, a line of the radio talk, waits where it is, as the talk's clock does.
const char* const PauseParameter = "Pause";

const bool registered = StateFactory::RegisterMaker(MenuPauseState, []() -> State* { return new MenuPause; });

void Quieten(float pause)
{
  if (AudioSystem* audio = EngineGlobals::audioSystem)
  {
    audio->SetGlobalParameter(pause, PauseParameter);
    audio->HoldEvents(pause > 0.0f);
  }
}
}

void MenuPause::Load()
{
  LoadMenuLayout(objects, LayoutPath);
  Quieten(1.0f);
}

void MenuPause::Unload()
{
  Quieten(0.0f);
}
