#pragma once

#include "objects/Component.h"
#include "spaces/SpaceID.h"

#include <array>
#include <json/json.h>

class Object;

// The player's boat's health and shield: takes hits from enemies and their bullets (the shield first),
// picks up health kits, draws both gauges on the HUD, and ends the run when the health is gone. On
// initialising it makes the HUD space above the boat's level, hands it to the boat's EnergyController
// and GunnerInventory, and opens the opening dialogue when one is pending.
class CharacterHealth : public Component
{
public:
  static constexpr int PipCount = 24;
  static constexpr float HitDamage = 6.0f;
  static constexpr float KitHeal = 6.0f;
  static constexpr float ShieldRegenRate = 6.0f;  // per second
  static constexpr float ShieldRegenPause = 5.0f; // seconds after a shield hit
  static constexpr float HitWindow = 0.3f;        // seconds of flash and immunity after a hit
  static constexpr float ShieldPerLevel = 6.0f;   // ceiling per shield energy level

  explicit CharacterHealth(float health) : Component("CharacterHealth"), health(health), maxHealth(health) {}

  void Initialize() override;
  void Update() override;

  bool invulnerable = false;
  float health;
  float maxHealth;
  float shield = 0.0f;
  float maxShield = 0.0f;
  float hitCooldown = 0.0f;
  float shieldRegenDelay = 0.0f;
  SpaceID hudSpace = NoSpace;
  std::array<Object*, PipCount> healthPips{};
  std::array<Object*, PipCount> shieldPips{};
  Object* shieldObject = nullptr;

private:
  void HandOutHud();
  void MakeGauges();
  void MakeShieldBubble();
  void CountDownHitWindow(float dt);
  void RegenerateShield(float dt);
  void ToggleInvulnerability();
  void ShowShield();
  void TakeContacts();
  void TakeHit();
  void PickUpKit();
  void ShowGauges();
  void Die();
};

Component* ReadCharacterHealth(Json::Value value);
