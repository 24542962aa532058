#include "screens/ControlsScreen.h"

#include "core/InputManager.h"
#include "menus/MenuInput.h"
#include "objects/Archetypes.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"
#include "status/StatusSound.h"

#include <SDL2/SDL.h>

namespace
{
// The BACK label and its arrow at the bottom left of the page.
constexpr float BackLeft = -25.8f;
constexpr float BackRight = -11.5f;
// The band is centred on y = -13, the height at which Load places the arrow, so the two must move
// together.
constexpr float BackBottom = -14.458333f;
constexpr float BackTop = -11.541667f;

const bool registered = StateFactory::RegisterMaker(ControlsScreenState, []() -> State* { return new ControlsScreen; });

bool OverBack(const float world[2])
{
  return world[0] > BackLeft && world[0] < BackRight && world[1] > BackBottom && world[1] < BackTop;
}

// The game reads keys by where they sit, so the page names them as the player's keyboard prints them: an
// AZERTY keyboard (French, Belgian) has Z and Q where a US one has W and A, and a QWERTZ one keeps them.
const char* PageForThisKeyboard()
{
  const bool azerty =
    SDL_GetKeyFromScancode(SDL_SCANCODE_W) == SDLK_z && SDL_GetKeyFromScancode(SDL_SCANCODE_A) == SDLK_q;
  return azerty ? "controlsAzerty" : "controls";
}
}

void ControlsScreen::Load()
{
  MakeObject(objects, -10.3f, -13.0f, 1.0f, "menuArrow");
  MakeObject(objects, 0.0f, 0.0f, 0.0f, PageForThisKeyboard());
  MakeObject(objects, "mouseCursor");
  cover.Cover(space);
}

bool ControlsScreen::Update()
{
  InputManager* input = InputManager::GetInstance();
  float mouse[2] = {input->mousePosition[0], input->mousePosition[1]};
  if (Space* own = SpaceManager::Find(space))
    own->ScreenToWorld(mouse);
  // Only a click over BACK leaves. The press is taken wherever it begins, so one begun elsewhere and
  // dragged onto BACK is not a click there.
  const bool clicked = input->MouseButtonPressed(0);
  if (MenuInput::ConfirmPressed(*input) || MenuInput::BackPressed(*input) || (OverBack(mouse) && clicked))
    Leave();
  return true;
}

void ControlsScreen::Leave()
{
  cover.Uncover(space);
  StatusSound::PlayNamed("MenuStart");
  SpaceManager::Remove(space);
}
