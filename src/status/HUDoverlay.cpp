/*
 * Registers a maker for the HUD state during static initialisation; Load then places two frames at
 * depth -2 and the gauge bars at depths 2 and 1.
 */
#include "status/HUDoverlay.h"

#include "objects/Archetypes.h"
#include "spaces/StateFactory.h"
#include "status/HudLayout.h"

#include <GL/glew.h>

namespace
{
const bool registered = StateFactory::RegisterMaker(HUDoverlayState, []() -> State* { return new HUDoverlay; });

void Make(ObjectManager& objects, const char* archetype, const HudLayout::Position& at)
{
  MakeObject(objects, at.x, at.y, at.z, archetype);
}
}

void HUDoverlay::Load()
{
  Make(objects, HudLayout::EnergyPanel, HudLayout::EnergyPanelPosition);
  Make(objects, HudLayout::WeaponPanel, HudLayout::WeaponPanelPosition);
  Make(objects, HudLayout::ShieldBar, HudLayout::ShieldBarPosition);
  Make(objects, HudLayout::HealthBar, HudLayout::HealthBarPosition);
}

void HUDoverlay::Initialize()
{
  // The clear colour belongs to the GL context, not to this state alone.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}
