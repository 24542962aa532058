#include "enemies/Flame.h"

#include "core/EngineGlobals.h"
#include "core/TunedFrameTime.h"
#include "gameplay/AttachedEmitter.h"
#include "gameplay/ContactDamage.h"
#include "gameplay/OwnerSpace.h"
#include "gameplay/Projectile.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "physics/Collider.h"
#include "spaces/Space.h"

namespace
{
const char* const FrameStartEvent = "FrameStart";
const char* const FireTexture = "Resources/Visual/VFX/Particle/fire.png";
constexpr EmitterSettings FireParticles{100.0f, 0.3f, 0.5f, 0.1f, 359};
// Below the tiles (at -8) as the wake is, but inside the depth the camera shows (down to -10): the flame
// flies a little below its gun, so at -10 under it every particle fell beyond the camera and none was drawn.
const glm::vec3 FireOffset{-1.1f, 0.47f, -9.0f};
// Fire burns on a clock of its own: burning once every frame would make the flamethrower as strong as the
// screen is fast (seven times over at 400 frames a second).
constexpr float BurnPeriod = TunedFrameTime;
}

Flame::Flame() : Component("Flame") {}

Flame::~Flame()
{
  if (!started)
    return;
  DetachEmitter(*owner, emitter);
  // The listener captures this, so it must go before the flame does; owner is the key it was
  // registered under.
  if (Space* space = OwnerSpace(*owner))
    space->RemoveListener(FrameStartEvent, owner);
}

void Flame::Initialize()
{
  // Burning at the start of the frame reads the contacts of the previous pass once per frame, before
  // anything of this frame has moved.
  if (Space* space = OwnerSpace(*owner))
    space->AddListener(
      FrameStartEvent, [this](Event*) { Burn(); }, owner);
  started = true;
  emitter = AttachEmitter(*owner, FireParticles, FireTexture, FireOffset);
}

void Flame::Burn()
{
  const Collider* collider = owner->GetComponent<Collider>();
  const Projectile* projectile = owner->GetComponent<Projectile>();
  if (!collider || !projectile)
    return;
  // The clock runs while nothing is touched too, so a flame that reaches a target does not burn it for
  // the time it flew.
  for (sinceBurn += EngineGlobals::dt; sinceBurn + FrameSumRounding >= BurnPeriod; sinceBurn -= BurnPeriod)
    for (const Contact& contact : collider->contacts)
      SendContactDamage(*owner, contact, projectile->damage);
}

Component* ReadFlame(Json::Value)
{
  return new Flame;
}

REGISTER_COMPONENT_READER("Flame", ReadFlame);
