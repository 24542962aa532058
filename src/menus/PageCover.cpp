#include "menus/PageCover.h"

#include "graphics/ShaderPool.h"
#include "graphics/ShaderWater.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"

void PageCover::Cover(SpaceID page)
{
  SpaceManager::ShowBeneath(page, false);
  ShaderWater* water = ShaderPool::waterShader;
  if (!water)
    return;
  peak = water->Peak();
  trough = water->Trough();
  water->SetNightSea();
}

void PageCover::Uncover(SpaceID page)
{
  SpaceManager::ShowBeneath(page, true);
  // The menu paused itself to open the page; a transition still fading in above it sits between them.
  Space* opener = nullptr;
  for (Space* space : SpaceManager::Spaces())
  {
    if (space->id == page)
      break;
    if (space->paused)
      opener = space;
  }
  if (opener)
    opener->paused = false;
  if (ShaderWater* water = ShaderPool::waterShader)
    water->SetColours(peak, trough);
}
