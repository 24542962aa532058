#include "enemies/Enemy.h"

#include "core/EngineGlobals.h"
#include "core/Heading.h"
#include "core/TunedFrameTime.h"
#include "enemies/DamageEvent.h"
#include "enemies/EngagedEnemies.h"
#include "enemies/Explosion.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/Collider.h"
#include "physics/Physics.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace
{
const char* const PlayerName = "Player";
// Units/s² toward the player: with the water's drag of about 1/s the enemy tops out near 5 units/s, a
// little slower than the boat on one unit of speed.
constexpr float ChasePull = 5.0f;
// A hit knocks the enemy back at this speed, given at once: a push of 700 units/s² for one frame gave that
// only at the tuned frame rate, and a seventh of it at 400 frames a second.
constexpr float KnockBackSpeed = 700.0f * TunedFrameTime;
// Radians/s: a half turn in about 1.6 s, so a chaser swings round visibly rather than snapping.
constexpr float TurnRate = 2.0f;
constexpr float FullTurn = glm::two_pi<float>();

Object* FindPlayer(const Object& owner)
{
  return owner.manager ? owner.manager->Find(PlayerName) : nullptr;
}

glm::vec2 Planar(const glm::vec3& position)
{
  return glm::vec2(position.x, position.y);
}
}

Enemy::Enemy() : Component("Enemy") {}

Enemy::~Enemy()
{
  if (engaged)
    --EngagedEnemies::count;
}

void Enemy::Initialize()
{
  owner->AddListener(EnemyDamagedEvent, [this](Event* event) { TakeHit(*static_cast<DamageEvent*>(event)); });
  owner->AddListener(EnemyDeadEvent, [this](Event*) { Explode(*owner); });
  target = FindPlayer(*owner);
}

void Enemy::Update()
{
  if (!target)
  {
    target = FindPlayer(*owner);
    return;
  }
  if (engaged)
  {
    Chase();
    return;
  }
  const glm::vec2 apart = Planar(owner->transform.position) - Planar(target->transform.position);
  if (noticeRange * noticeRange >= glm::dot(apart, apart))
    Engage();
}

void Enemy::Engage()
{
  engaged = true;
  ++EngagedEnemies::count;
}

void Enemy::Chase()
{
  Physics* physics = owner->GetComponent<Physics>();
  const glm::vec2 toPlayer = Planar(target->transform.position) - Planar(owner->transform.position);
  const float distance = glm::length(toPlayer);
  // Sitting exactly on the player there is no direction to pull in.
  if (!physics || distance == 0.0f)
    return;
  physics->force += ChasePull * physics->mass * toPlayer / distance;
  TurnToward(HeadingOf(toPlayer.x, toPlayer.y));
}

// A boat comes bow first: without this it would slide at the player stern or broadside on.
void Enemy::TurnToward(float heading)
{
  const float rotation = owner->transform.rotation;
  const float most = TurnRate * EngineGlobals::dt;
  owner->transform.SetRotation(rotation + std::clamp(std::remainder(heading - rotation, FullTurn), -most, most));
}

void Enemy::TakeHit(const DamageEvent& damage)
{
  if (!engaged)
    Engage();
  // Fire burns without shoving; anything else, even a dealer with no collider of its own, knocks it back.
  const Object* dealer = damage.contact.other;
  const Collider* dealerCollider = dealer ? dealer->GetComponent<Collider>() : nullptr;
  if (dealerCollider && dealerCollider->collisionGroup == "Flame")
    return;
  if (Physics* physics = owner->GetComponent<Physics>())
    physics->velocity += KnockBackSpeed * damage.contact.normal;
}

Component* ReadEnemy(Json::Value)
{
  return new Enemy;
}

REGISTER_COMPONENT_READER("Enemy", ReadEnemy);
