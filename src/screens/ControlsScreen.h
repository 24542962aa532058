#pragma once

#include "menus/PageCover.h"
#include "spaces/State.h"

// The controls page over the menu that opened it (paused and hidden by that menu). Return, the first
// pad's first button or a click on BACK shows and resumes that menu and closes the page.
class ControlsScreen : public State
{
public:
  void Load() override;
  bool Update() override;

private:
  void Leave();

  PageCover cover;
};
