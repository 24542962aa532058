/*
 * Runs a gun as a charge-and-fire cycle. Initialize finds the player and creates the base as a
 * separate object; each Update moves the base along, then either resets the charge or adds the
 * frame time, tints, aims and perhaps fires. The death event triggers the explosion and removes
 * the base.
 */
#include "enemies/Turret.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "core/Heading.h"
#include "enemies/Explosion.h"
#include "graphics/Sprite.h"
#include "objects/Archetypes.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/ComponentFields.h"
#include "physics/Physics.h"

#include <limits>

namespace
{
const char* const ComponentName = "Turret";
// The shot appears clear of the barrels, and above the turret so that it is drawn over it.
constexpr float MuzzleDistance = 2.5f;
constexpr float MuzzleRise = 2.5f;
// Just enough below the head for the base to be drawn first.
constexpr float BaseDrop = 0.1f;
const glm::vec4 Untinted{1.0f, 1.0f, 1.0f, 1.0f};

// Seconds between shots: a rate of 4 gives 0.25. A zero or negative rate gives infinity, which the
// charge never exceeds, so the turret aims but does not fire.
float IntervalOf(float fireRate)
{
  return fireRate > 0.0f ? 1.0f / fireRate : std::numeric_limits<float>::infinity();
}
}

Turret::Turret(float activationRange, float bulletSpeed, float fireRate)
  : Component(ComponentName), fireInterval(IntervalOf(fireRate)), bulletSpeed(bulletSpeed),
    activationRange(activationRange)
{
}

void Turret::Initialize()
{
  if (owner->manager)
  {
    target = owner->manager->Find("Player");
    base = MakeObject(*owner->manager, "turretBase");
    KeepBaseUnder();
  }
  sprite = owner->GetSprite();
  owner->AddListener(EnemyDeadEvent, [this](Event*) { Die(); });
}

void Turret::Update()
{
  // A level places the turret after it is initialised, so its base catches up here.
  KeepBaseUnder();
  if (!target)
    return;
  const glm::vec3 player = target->transform.WorldPosition();
  const glm::vec3 self = owner->transform.WorldPosition();
  const glm::vec2 toPlayer(player.x - self.x, player.y - self.y);
  const float distance = glm::length(toPlayer);
  if (distance >= activationRange)
  {
    Tint(Untinted);
    // Leaving the range throws away the partial charge, so coming back starts a full interval
    // again.
    chargeTime = 0.0f;
    return;
  }
  chargeTime += EngineGlobals::dt;
  // Red climbs from near 0 to 1 with the charge: 0.5 s into a 2 s interval gives 0.25.
  Tint(glm::vec4(chargeTime / fireInterval, 0.3f, 0.3f, 1.0f));
  owner->transform.SetRotation(HeadingOf(toPlayer.x, toPlayer.y));
  // On top of the player there is no way to aim: the charged shot waits until there is.
  if (chargeTime > fireInterval && distance > 0.0f)
  {
    Fire(toPlayer / distance);
    chargeTime = 0.0f;
  }
}

// The base is not made a child of the turret, so it follows by position only and does not pick up
// the head's rotation.
void Turret::KeepBaseUnder()
{
  if (!base)
    return;
  const glm::vec3 spot = owner->transform.position - glm::vec3(0.0f, 0.0f, BaseDrop);
  if (base->transform.position != spot)
    base->transform.SetPosition(spot);
}

void Turret::Tint(const glm::vec4& color)
{
  if (sprite)
    sprite->color = color;
}

// Update gets here only with a target, which Initialize looks up through the manager, so the
// manager is there to use.
void Turret::Fire(const glm::vec2& direction)
{
  const glm::vec3 position = owner->transform.position;
  Object* bullet = MakeObject(*owner->manager, position.x + MuzzleDistance * direction.x,
                              position.y + MuzzleDistance * direction.y, position.z + MuzzleRise, "turretBullet");
  if (Physics* physics = bullet ? bullet->GetComponent<Physics>() : nullptr)
    physics->velocity = bulletSpeed * direction;
  if (EngineGlobals::audioSystem)
    EngineGlobals::audioSystem->PlayEvent("event:/SFX/TurretFire");
}

void Turret::Die()
{
  Explode(*owner);
  if (base)
    owner->manager->Destroy(base);
  // Cleared so that a later Update does not move a base already handed to Destroy.
  base = nullptr;
}

Component* ReadTurret(Json::Value value)
{
  ComponentFields::CheckEntry(value, ComponentName);
  return new Turret(ComponentFields::Number(value, ComponentName, "activationRange", 0.0f),
                    ComponentFields::Number(value, ComponentName, "bulletSpeed", 0.0f),
                    ComponentFields::Number(value, ComponentName, "fireRate", 0.0f));
}

REGISTER_COMPONENT_READER("Turret", ReadTurret);
