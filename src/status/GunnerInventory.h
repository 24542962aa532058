#pragma once

#include "objects/Component.h"
#include "spaces/SpaceID.h"

#include <array>
#include <cstdint>
#include <json/json.h>
#include <string>

class Object;
class State;

// The gunner's weapon inventory on the player's boat: pick a weapon type (arrow keys or pad 1's hat),
// confirm (Return or pad 1's first button), pick one of the four slots, confirm again to arm the boat's
// mount behind that slot with it. The HUD shows each slot's weapon and a highlight on the choice.
class GunnerInventory : public Component
{
public:
  static constexpr int SlotCount = 4;
  static constexpr int WeaponCount = 3;

  GunnerInventory() : Component("GunnerInventory") {}

  // Called by the boat's CharacterHealth once it has made the HUD space.
  void SetUpHud(SpaceID hud);
  void Update() override;

  Object* highlight = nullptr;
  std::int32_t weaponCursor = 0;
  std::int32_t slot = 0;
  std::int32_t choosingSlot = 0;
  SpaceID hudSpace = NoSpace;
  std::array<std::string, SlotCount> slotWeapons{"machineGun", "machineGun", "machineGun", "machineGun"};
  std::array<Object*, SlotCount> slotIcons{};
  Object* player = nullptr;
  State* levelState = nullptr;

private:
  // False (reported once until it succeeds again) when there is no space under the HUD.
  bool FindPlayer();
  // +1 for right, -1 for left, 0 for neither; either plays the hover sound.
  int Step();
  void Equip();

  bool reportedNoLevel = false;
};

Component* ReadGunnerInventory(Json::Value value);
