#pragma once

#include "spaces/SpaceID.h"
#include "spaces/StateType.h"

// What the splash and the logo screens share: the full-screen view, the inputs that skip them and the
// hand-over of their space to the next screen of the sequence.
namespace SplashSequence
{
// Space, Return or Escape, the left or right mouse button, or button 0 or 6 of either pad; each press
// answers once.
bool SkipPressed();
// Shows the screen 30 units high.
void FillScreen(SpaceID space);
// The space switches to a new state of that type at the start of its next update.
void HandOver(SpaceID space, StateType next);
}
