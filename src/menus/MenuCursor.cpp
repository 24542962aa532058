#include "menus/MenuCursor.h"

#include "core/InputManager.h"
#include "gameplay/OwnerSpace.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "physics/ComponentFields.h"
#include "spaces/Space.h"

#include <SDL2/SDL.h>

namespace
{
// The pointer picture's tip lies half a unit left of and one unit above its middle.
constexpr float TipToMiddleX = 0.5f;
constexpr float TipToMiddleY = -1.0f;
constexpr float PointerDepth = 5.0f;
}

void MenuCursor::Initialize()
{
  // Here rather than in the reader, which also runs when descriptions are only being checked.
  SDL_ShowCursor(SDL_DISABLE);
}

void MenuCursor::Update()
{
  Space* space = OwnerSpace(*owner);
  if (!space)
    return;
  const InputManager& input = *InputManager::GetInstance();
  float mouse[2] = {input.mousePosition[0], input.mousePosition[1]};
  space->ScreenToWorld(mouse);
  owner->transform.SetPosition(glm::vec3(mouse[0] + TipToMiddleX, mouse[1] + TipToMiddleY, PointerDepth));
}

Component* ReadMenuCursor(Json::Value value)
{
  ComponentFields::CheckEntry(value, "MenuCursor");
  return new MenuCursor;
}

REGISTER_COMPONENT_READER("MenuCursor", ReadMenuCursor);
