#include "status/CharacterHealth.h"

#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "core/InputManager.h"
#include "gameplay/GameFlags.h"
#include "objects/Archetypes.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/Collider.h"
#include "physics/ComponentFields.h"
#include "spaces/Level.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/Transition.h"
#include "status/EnergyController.h"
#include "status/EnergyDistribution.h"
#include "status/GunnerInventory.h"
#include "status/HudLayout.h"
#include "status/StatusDisplay.h"
#include "status/StatusSound.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

namespace
{
const char* const ComponentName = "CharacterHealth";

// The most shield any boat can hold: four shield levels.
constexpr float FullShield = CharacterHealth::ShieldPerLevel * EnergyDistribution::MaximumLevel;

const glm::vec4 BarColor{1.0f, 0.94f, 0.27f, 1.0f};
const glm::vec4 HitColor{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 ShieldFlash{2.0f, 2.0f, 2.0f, 1.0f};
const glm::vec4 BoatColor{1.0f, 1.0f, 1.0f, 1.0f};

// The gauges run left to right along the bottom of the screen, the shield's row above the health's.
constexpr float PipSpacing = 0.75f;
constexpr float PipLeft = -11.95f;
constexpr float HealthPipY = -13.85f;
constexpr float ShieldPipY = -12.5f;
constexpr float PipDepth = -1.0f;
constexpr float ShieldBubbleDepth = 1.0f;
// The opening dialogue and the lose screen fill the window like the HUD does.
constexpr float ScreenCameraHeight = 30.0f;

void TintBars(SpaceID hud, const glm::vec4& color)
{
  StatusDisplay::Tint(StatusDisplay::FindHudObject(hud, HudLayout::ShieldBar), color);
  StatusDisplay::Tint(StatusDisplay::FindHudObject(hud, HudLayout::HealthBar), color);
}

bool IsAttacker(const std::string& group)
{
  return group == "Enemy" || group == "EnemyBullet";
}
}

void CharacterHealth::Initialize()
{
  // InsertAbove starts the HUD state before it returns, so its objects can be looked up straight
  // away.
  hudSpace = SpaceManager::InsertAbove(HUDoverlayState, HudLayout::CameraHeight, owner->manager->space);
  HandOutHud();
  MakeGauges();
  TintBars(hudSpace, BarColor);
  MakeShieldBubble();
  if (GameFlags::dialoguePending)
    SpaceManager::InsertAbove(DialogueOverlayState, ScreenCameraHeight, hudSpace);
  // Cleared once used, so a later boat does not open the dialogue again unless the flag is set
  // anew.
  GameFlags::dialoguePending = false;
}

void CharacterHealth::HandOutHud()
{
  auto* energy = owner->GetComponent<EnergyController>();
  auto* inventory = owner->GetComponent<GunnerInventory>();
  if (energy)
    energy->SetUpHud(hudSpace);
  if (inventory)
    inventory->SetUpHud(hudSpace);
  if (energy && inventory)
    return;
  // The boat plays on without the missing controls; the HUD simply lacks their part.
  Error error(ComponentName, "Initialize");
  if (!energy)
    error.Add("The object \"" + owner->name + "\" has no EnergyController to show on the HUD.");
  if (!inventory)
    error.Add("The object \"" + owner->name + "\" has no GunnerInventory to show on the HUD.");
  std::cout << error;
}

void CharacterHealth::MakeGauges()
{
  ObjectManager* hud = StatusDisplay::HudObjects(hudSpace);
  for (int i = 0; i < PipCount; ++i)
    healthPips[i] = MakeObject(*hud, PipSpacing * i + PipLeft, HealthPipY, PipDepth, "healthPip");
  for (int i = 0; i < PipCount; ++i)
    shieldPips[i] = MakeObject(*hud, PipSpacing * i + PipLeft, ShieldPipY, PipDepth, "smallPip");
}

void CharacterHealth::MakeShieldBubble()
{
  shieldObject = MakeObject(*owner->manager, 0.0f, 0.0f, ShieldBubbleDepth, "Shield");
  if (shieldObject)
    shieldObject->ChangeParent(owner);
}

void CharacterHealth::Update()
{
  const float dt = EngineGlobals::dt;
  CountDownHitWindow(dt);
  RegenerateShield(dt);
  ToggleInvulnerability();
  maxShield = ShieldPerLevel * static_cast<float>(EnergyDistribution::energyLevels[EnergyDistribution::Shield]);
  shield = std::min(shield, maxShield);
  ShowShield();
  TakeContacts();
  if (hudSpace != NoSpace)
    ShowGauges();
  // A boat that has reached the gate has won the level: a hit as the screen fades must not lose it.
  if (health <= 0.0f && !Transition::FadingOut())
    Die();
}

void CharacterHealth::CountDownHitWindow(float dt)
{
  if (hitCooldown <= 0.0f)
    return;
  hitCooldown -= dt;
  // Reached only in the update where the window closes, because of the return above; ShowShield
  // puts back the boat's own colour.
  if (hitCooldown <= 0.0f)
    TintBars(hudSpace, BarColor);
}

void CharacterHealth::RegenerateShield(float dt)
{
  shieldRegenDelay -= dt;
  if (shieldRegenDelay > 0.0f)
    return;
  // A shield that a hit pushed below 0 starts again from 0, so the overdraft does not lengthen the
  // recovery.
  shield = std::max(shield, 0.0f) + ShieldRegenRate * dt;
}

void CharacterHealth::ToggleInvulnerability()
{
  // G is asked only once Control has answered, so a G held before Control still counts.
  InputManager* input = InputManager::GetInstance();
  if (input->KeyPressed(SDL_SCANCODE_LCTRL) && input->KeyPressed(SDL_SCANCODE_G))
    invulnerable = !invulnerable;
}

void CharacterHealth::ShowShield()
{
  if (hitCooldown <= 0.0f)
  {
    StatusDisplay::Tint(owner, BoatColor);
    // Opacity is measured against four levels, not the current ceiling: a full shield at level 1
    // shows at 0.25.
    StatusDisplay::Tint(shieldObject, glm::vec4(1.0f, 1.0f, 1.0f, shield / FullShield));
    return;
  }
  // The flash falls from 1 to 0 with the window: halfway through it is 0.5, giving a colour of
  // 1.5. It is left out when the hit used up the shield.
  const float flash = shield > 0.0f ? hitCooldown / HitWindow : 0.0f;
  StatusDisplay::Tint(shieldObject, glm::vec4(1.0f + flash, 1.0f + flash, 1.0f + flash, shield / FullShield + flash));
}

void CharacterHealth::TakeContacts()
{
  auto* collider = owner->GetComponent<Collider>();
  if (!collider)
    return;
  for (const Contact& contact : collider->contacts)
  {
    auto* other = contact.other ? contact.other->GetComponent<Collider>() : nullptr;
    if (!other)
      continue;
    // TakeHit starts the hit window, so of several attackers touching in one frame only the first
    // does damage. Invulnerability blocks hits but not the kits below.
    if (IsAttacker(other->collisionGroup) && !invulnerable && hitCooldown <= 0.0f)
      TakeHit();
    if (other->collisionGroup == "healthKit")
      PickUpKit();
  }
}

void CharacterHealth::TakeHit()
{
  const char* bar = HudLayout::HealthBar;
  if (shield > 0.0f)
  {
    // Any positive shield takes the whole hit, and may go below zero doing so.
    StatusSound::Play("event:/SFX/ShieldImpact");
    StatusDisplay::Tint(shieldObject, ShieldFlash);
    // Only a hit on the shield restarts this pause; one on the health lets the countdown go on.
    shieldRegenDelay = ShieldRegenPause;
    shield -= HitDamage;
    bar = HudLayout::ShieldBar;
  }
  else
  {
    StatusSound::Play("event:/SFX/collision");
    StatusDisplay::Tint(owner, HitColor);
    health -= HitDamage;
  }
  StatusDisplay::Tint(StatusDisplay::FindHudObject(hudSpace, bar), HitColor);
  hitCooldown = HitWindow;
}

void CharacterHealth::PickUpKit()
{
  if (health < maxHealth)
    health += KitHeal;
  health = std::min(health, maxHealth);
  StatusSound::Play("event:/SFX/HealthKit");
}

void CharacterHealth::ShowGauges()
{
  // The pips live in the HUD space; once that space is gone they are too.
  if (!StatusDisplay::HudObjects(hudSpace))
    return;
  // A boat made without health has nothing to show (and would divide by zero).
  const int healthLit = maxHealth > 0.0f ? static_cast<int>(health / maxHealth * 96.0f * 0.25f) : 0;
  // healthLit is a share of 24 pips, rounded down: 5 health out of 10 lights 12, and 9 out of 10
  // lights 21.
  StatusDisplay::LightPips(healthPips.data(), healthPips.data() + PipCount, healthLit, StatusDisplay::MediumPip);
  // One pip per point, rounded up so that a shield of 0.2 still lights one.
  const int shieldLit = shield > 0.0f ? static_cast<int>(std::ceil(std::min(shield, float(PipCount)))) : 0;
  StatusDisplay::LightPips(shieldPips.data(), shieldPips.data() + PipCount, shieldLit, StatusDisplay::SmallPip);
}

void CharacterHealth::Die()
{
  const auto& spaces = SpaceManager::Spaces();
  auto level = std::find_if(spaces.begin(), spaces.end(),
                            [](const Space* space) { return space->state && space->state->type == LevelState; });
  // The cast can fail: StateFactory makes a plain State of type LevelState when no level maker is
  // registered. The restart path then keeps its old value.
  if (level != spaces.end())
    if (auto* played = dynamic_cast<Level*>((*level)->state))
      GameFlags::restartLevelPath = played->levelPath;
  // RemoveAll only queues the spaces standing now, so this component survives to the end of the
  // call, and the lose screen, pushed afterwards, is not queued with them.
  SpaceManager::RemoveAll();
  SpaceManager::PushBack(LoseScreenState, ScreenCameraHeight);
}

Component* ReadCharacterHealth(Json::Value value)
{
  // "shield" is accepted and ignored: the shield always starts empty and its ceiling follows the
  // shield energy level.
  ComponentFields::CheckEntry(value, ComponentName);
  // A fraction is dropped, so 7.9 becomes 7.
  return new CharacterHealth(std::trunc(ComponentFields::Number(value, ComponentName, "health", 0.0f)));
}

REGISTER_COMPONENT_READER("CharacterHealth", ReadCharacterHealth);
