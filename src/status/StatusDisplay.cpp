/*
 * Tolerates absent objects, so callers can pass pointers that were never filled, and looks the
 * space up by id on each call rather than keeping a pointer to it.
 */
#include "status/StatusDisplay.h"

#include "graphics/TextureCache.h"
#include "graphics/TextureSprite.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/State.h"

namespace StatusDisplay
{
void ShowPicture(Object* object, const std::string& path)
{
  if (!object)
    return;
  if (auto* sprite = dynamic_cast<TextureSprite*>(object->GetSprite()))
    sprite->texture = GetTexture(path);
}

void LightPips(Object* const* first, Object* const* last, int lit, const std::string& litPicture)
{
  // With lit = 2 the pips at offsets 0 and 1 are lit; zero or less lights none, and a count above
  // the range lights them all.
  for (Object* const* pip = first; pip != last; ++pip)
    ShowPicture(*pip, pip - first < lit ? litPicture : UnlitPip);
}

void Tint(Object* object, const glm::vec4& color)
{
  if (Sprite* sprite = object ? object->GetSprite() : nullptr)
    sprite->color = color;
}

ObjectManager* HudObjects(SpaceID hud)
{
  Space* space = SpaceManager::Find(hud);
  return space && space->state ? &space->state->objects : nullptr;
}

Object* FindHudObject(SpaceID hud, const std::string& name)
{
  ObjectManager* objects = HudObjects(hud);
  return objects ? objects->Find(name) : nullptr;
}
}
