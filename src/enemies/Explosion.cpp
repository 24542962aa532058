#include "enemies/Explosion.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"

namespace
{
// Half a unit nearer than what blew up: over the boats beside it, their guns and their shields (which lie
// at their hulls' depth), and still under the gunner's marks a unit up.
constexpr float Rise = 0.5f;
}

void Explode(Object& owner)
{
  if (owner.manager)
  {
    const glm::vec3 position = owner.transform.position;
    MakeObject(*owner.manager, position.x, position.y, position.z + Rise, "explosion");
  }
  if (EngineGlobals::audioSystem)
    EngineGlobals::audioSystem->PlayEvent("event:/SFX/enemyexplosion");
}
