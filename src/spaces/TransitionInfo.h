#pragma once

#include "spaces/StateType.h"

#include <string>

// What a transition fades to: a state type, or a level file when targetLevel is not empty.
struct TransitionInfo
{
  float fadeTime = 1.0f;
  float holdTime = 0.0f;
  StateType target = MenuMainState;
  std::string targetLevel;
};
