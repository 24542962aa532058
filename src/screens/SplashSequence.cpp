/*
 * Shared helpers for the opening screens: one polls the skip inputs, the other two look their
 * space up by id and do nothing when the manager does not find it.
 */
#include "screens/SplashSequence.h"

#include "core/InputManager.h"
#include "core/PadLayout.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"

#include <SDL2/SDL.h>

namespace
{
constexpr float ScreenHeight = 30.0f;
constexpr int LeftButton = 0;
constexpr int RightButton = 2;
constexpr int PadButtons[] = {PadLayout::A, PadLayout::Back};
constexpr int Pads = 2;
}

namespace SplashSequence
{
// Returns at the first press it finds, so the inputs later in the order are not asked in that
// call.
bool SkipPressed()
{
  InputManager* input = InputManager::GetInstance();
  for (const int key : {SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE})
    if (input->KeyPressed(key))
      return true;
  if (input->MouseButtonPressed(LeftButton) || input->MouseButtonPressed(RightButton))
    return true;
  // A pad that is not connected answers false.
  for (int pad = 0; pad < Pads; ++pad)
    for (const int button : PadButtons)
      if (input->JoystickButtonPressed(pad, button))
        return true;
  return false;
}

void FillScreen(SpaceID space)
{
  if (Space* own = SpaceManager::Find(space))
    own->camera.SetHeight(ScreenHeight);
}

// The state is created only once the space is found, so none is made without a space to take it.
void HandOver(SpaceID space, StateType next)
{
  if (Space* own = SpaceManager::Find(space))
    own->SetNextState(StateFactory::Create(next));
}
}
