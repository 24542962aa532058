/*
 * Reports a held key pair once by checking the caller's latch, which letting go of either key
 * clears; each caller needs its own latch.
 */
#include "gameplay/ToggleCombination.h"

#include "core/InputManager.h"

namespace
{
constexpr int LeftCtrlKey = 224;
constexpr int AKey = 4;
}

bool ToggleCombinationPressed(bool& latch)
{
  const InputManager* input = InputManager::GetInstance();
  if (!input->KeyDown(LeftCtrlKey) || !input->KeyDown(AKey))
  {
    latch = false;
    return false;
  }
  const bool firstFrame = !latch;
  latch = true;
  return firstFrame;
}
