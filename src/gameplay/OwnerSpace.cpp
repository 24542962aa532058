/*
 * Looks the space up by its manager's id on each call instead of keeping a pointer.
 */
#include "gameplay/OwnerSpace.h"

#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "spaces/SpaceManager.h"

Space* OwnerSpace(const Object& object)
{
  return object.manager ? SpaceManager::Find(object.manager->space) : nullptr;
}
