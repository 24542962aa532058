/*
 * Spawns the explosion object at the owner's position and plays its sound, each only when the
 * manager or audio system it needs exists.
 */
#include "enemies/Explosion.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"

void Explode(Object& owner)
{
  if (owner.manager)
  {
    const glm::vec3 position = owner.transform.position;
    MakeObject(*owner.manager, position.x, position.y, position.z, "explosion");
  }
  if (EngineGlobals::audioSystem)
    EngineGlobals::audioSystem->PlayEvent("event:/SFX/enemyexplosion");
}
