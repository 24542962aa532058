#include "menus/MenuPause.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "menus/MenuLayout.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"

#include <iostream>

namespace
{
// The music sinks under the menu through this parameter. What holds waits where it is: the boat's engine
// and fire, whose objects do not update while the level is paused and so could not quieten themselves, and a
// line of the radio talk, whose clock waits too.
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
  if (!LoadMenuLayout(objects, layoutPath))
  {
    // Nothing on it could resume the level, which would wait under it for good: it plays on instead.
    std::cout << "The pause menu of " << layoutPath << " can not be shown; the game plays on" << std::endl;
    SpaceManager::Remove(space);
    SpaceManager::ResumeAll();
    return;
  }
  Quieten(1.0f);
}

void MenuPause::Unload()
{
  Quieten(0.0f);
}
