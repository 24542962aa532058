/*
 * Answers each damage event on its object with a sound and, while health remains, a new picture.
 * Initialize subscribes TakeHit and records whether EnemyHealth stands earlier in the component
 * list. TakeHit then asks HealthAfter for the health left by this hit, which depends on that
 * recorded order, and turns it into an index into the picture table.
 */
#include "gameplay/BreakableWall.h"

#include "enemies/DamageEvent.h"
#include "enemies/EnemyHealth.h"
#include "graphics/ShaderPool.h"
#include "graphics/SpriteRegistry.h"
#include "graphics/TextureCache.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "status/StatusSound.h"

#include <algorithm>

namespace
{
const char* const HitSound = "event:/SFX/collision";

// Indexed by health / 3: the more broken the wall, the lower the index; 9 and more is the whole wall.
const char* const Pictures[] = {
  "Resources/Visual/Environment/WoodBox4.png",
  "Resources/Visual/Environment/WoodBox3.png",
  "Resources/Visual/Environment/WoodBox2.png",
  "Resources/Visual/Environment/WoodBox1.png",
};
constexpr std::int32_t HealthPerPicture = 3;
constexpr std::int32_t LastPicture = sizeof(Pictures) / sizeof(Pictures[0]) - 1;
}

BreakableWall::BreakableWall() : Component("BreakableWall") {}

void BreakableWall::Initialize()
{
  const auto& components = owner->components;
  const Component* health = owner->GetComponent<EnemyHealth>();
  // The order is worked out once here, so it holds only while the component list keeps this order
  // afterwards.
  healthHearsFirst = health && std::find(components.begin(), components.end(), health) <
                                 std::find(components.begin(), components.end(), this);
  owner->AddListener(EnemyDamagedEvent, [this](Event* event) { TakeHit(*static_cast<DamageEvent*>(event)); });
}

std::int32_t BreakableWall::HealthAfter(const EnemyHealth& health, const DamageEvent& hit) const
{
  // With 10 health and a hit of 4, the field already reads 6 if EnemyHealth ran first; otherwise
  // it still reads 10 and the subtraction gives the same 6.
  return healthHearsFirst ? health.health : health.health - hit.damage;
}

void BreakableWall::TakeHit(const DamageEvent& hit)
{
  StatusSound::Play(HitSound);
  const EnemyHealth* health = owner->GetComponent<EnemyHealth>();
  if (!health)
    return;
  const std::int32_t left = HealthAfter(*health, hit);
  // The last hit removes the wall; there is nothing left to show.
  if (left <= 0)
    return;
  // Integer division picks the step: 2 left gives 0 (WoodBox4), 6 gives 2 (WoodBox2), and 30 gives
  // 10, which is capped at 3 (WoodBox1).
  const char* const picture = Pictures[std::min(left / HealthPerPicture, LastPicture)];
  owner->SetSprite(CreateTextureSprite(ShaderPool::textureShader, GetTexture(picture)));
}

Component* ReadBreakableWall(Json::Value)
{
  return new BreakableWall;
}

REGISTER_COMPONENT_READER("BreakableWall", ReadBreakableWall);
