/*
 * Lets the gunner fit one of three weapons to one of four mounts, in two stages that choosingSlot
 * tells apart: while it is 0 a step moves weaponCursor along the types, while it is 1 a step moves
 * slot round the slots. SetUpHud must run first, because it stores the HUD space and makes the
 * highlight and icons there. While the HUD lives, Update looks up the player afresh, applies a
 * step and reads confirm, which either passes to the second stage or calls Equip. Equip hands
 * BoatShoot a WeaponRecord, swaps the slot's icon and returns to the first stage.
 */
#include "status/GunnerInventory.h"

#include "core/Error.h"
#include "core/InputManager.h"
#include "core/PadLayout.h"
#include "gameplay/BoatShoot.h"
#include "gameplay/WeaponRecord.h"
#include "objects/Archetypes.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/State.h"
#include "status/StatusDisplay.h"
#include "status/StatusSound.h"

#include <iostream>

namespace
{
constexpr int ConfirmButton = PadLayout::A;
constexpr int HatRight = SDL_HAT_RIGHT;
constexpr int HatLeft = SDL_HAT_LEFT;

// The gunner's own pad, whose d-pad chooses and whose A confirms; -1 while no pad guns, or the one that does
// drives too.
int GunnersOwnPad(const InputManager& input)
{
  const int aiming = input.AimingPad();
  return aiming != input.DrivingPad() ? aiming : -1;
}

// A pad alone drives with its d-pad, so its X and Y step the choice instead and its A (which nothing in play
// reads from the driver's pad) confirms; -1 while a second pad guns, or there is no pad.
int LonePad(const InputManager& input)
{
  // Complements GunnersOwnPad: at most one of the two gives a pad. With pad 1 aiming and pad 0
  // driving, the other gives 1 and this -1; with pad 0 doing both, the other gives -1 and this 0.
  const int aiming = input.AimingPad();
  return aiming == input.DrivingPad() ? aiming : -1;
}

bool ConfirmPressed(InputManager& input)
{
  return input.KeyPressed(SDL_SCANCODE_RETURN) || input.JoystickButtonPressed(GunnersOwnPad(input), ConfirmButton) ||
         input.JoystickButtonPressed(LonePad(input), ConfirmButton);
}

const char* const ComponentName = "GunnerInventory";
const char* const HoverSound = "event:/UISFX/InventoryHover";
const char* const PlayerName = "Player";

struct Slot
{
  float x;
  float y;
  float z;
  int mount; // the boat's mount this slot arms
};

// Ordered clockwise from the top left, so stepping right goes round the square. The order is not
// the mounts' own: slot 0 arms mount 1 and slot 1 arms mount 0.
constexpr Slot Slots[GunnerInventory::SlotCount] = {
  {18.0f, -8.8f, 0.1f, 1}, {24.1f, -8.8f, 0.1f, 0}, {24.1f, -12.6f, 0.1f, 2}, {18.0f, -12.6f, 0.1f, 3}};

struct Weapon
{
  const char* name; // also the archetype of its HUD icon
  float fireRate;
  std::int32_t damage;
  const char* projectile;
};

constexpr Weapon Weapons[GunnerInventory::WeaponCount] = {
  {"machineGun", 6.0f, 1, "Bullet"}, {"flamethrower", 12.0f, 1, "flame"}, {"railGun", 1.0f, 5, "energyBullet"}};

// The weapon-type row the highlight steps along while a type is chosen.
constexpr float TypeSpacing = 2.1f;
constexpr float TypeLeft = 18.0f;
constexpr float TypeY = -5.5f;
constexpr float TypeMadeDepth = 0.0f;
constexpr float TypeDepth = 0.1f;

// Wraps by one place only, enough because Step changes a value by at most 1: with a count of 3, -1
// becomes 2 and 3 becomes 0.
std::int32_t Wrapped(std::int32_t value, std::int32_t count)
{
  if (value < 0)
    return count - 1;
  return value >= count ? 0 : value;
}

void Report(const std::string& line)
{
  Error error(ComponentName, "Equip");
  error.Add(line);
  std::cout << error;
}
}

void GunnerInventory::SetUpHud(SpaceID hud)
{
  hudSpace = hud;
  ObjectManager* objects = StatusDisplay::HudObjects(hud);
  if (!objects)
    return;
  highlight = MakeObject(*objects, TypeLeft, TypeY, TypeMadeDepth, "gunHighlight");
  for (int s = 0; s < SlotCount; ++s)
    slotIcons[s] = MakeObject(*objects, Slots[s].x, Slots[s].y, Slots[s].z, slotWeapons[s]);
}

void GunnerInventory::Update()
{
  // The icons and the highlight live in the HUD space; without it there is nothing to choose on.
  if (!StatusDisplay::HudObjects(hudSpace) || !FindPlayer())
    return;
  if (choosingSlot == 0)
  {
    // Placed before the step is added, so the highlight shows a new type in the next update at the
    // earliest. The cursor is already wrapped here: 2 gives x = 2.1 * 2 + 18 = 22.2.
    if (highlight)
      PlaceObject(*highlight, TypeSpacing * weaponCursor + TypeLeft, TypeY, TypeDepth);
    weaponCursor += Step();
  }
  else
  {
    slot = Wrapped(slot + Step(), SlotCount);
    if (highlight)
      PlaceObject(*highlight, Slots[slot].x, Slots[slot].y, Slots[slot].z);
  }
  weaponCursor = Wrapped(weaponCursor, WeaponCount);

  if (!ConfirmPressed(*InputManager::GetInstance()))
    return;
  if (choosingSlot == 1)
    Equip();
  else
    choosingSlot = 1;
}

bool GunnerInventory::FindPlayer()
{
  try
  {
    Space* level = SpaceManager::Find(SpaceManager::SpaceUnderneath(hudSpace));
    levelState = level ? level->state : nullptr;
    // A null player still counts as success here: this returns true, the choice can go on, and
    // Equip reports the lack on confirm.
    player = levelState ? levelState->objects.Find(PlayerName) : nullptr;
    reportedNoLevel = false;
    return true;
  }
  catch (const Error& error)
  {
    levelState = nullptr;
    player = nullptr;
    if (!reportedNoLevel)
      std::cout << error;
    reportedNoLevel = true;
    return false;
  }
}

int GunnerInventory::Step()
{
  InputManager* input = InputManager::GetInstance();
  int step = 0;
  const int lone = LonePad(*input);
  const int own = GunnersOwnPad(*input);
  if (input->JoystickHatPressed(own, HatRight) || input->KeyPressed(SDL_SCANCODE_RIGHT) ||
      input->JoystickButtonPressed(lone, PadLayout::Y))
  {
    ++step;
    StatusSound::Play(HoverSound);
  }
  if (input->JoystickHatPressed(own, HatLeft) || input->KeyPressed(SDL_SCANCODE_LEFT) ||
      input->JoystickButtonPressed(lone, PadLayout::X))
  {
    --step;
    StatusSound::Play(HoverSound);
  }
  return step;
}

void GunnerInventory::Equip()
{
  // Both early returns leave choosingSlot at 1, so the next confirm tries again with the same
  // weapon type.
  if (!player)
  {
    Report(std::string("There is no object named \"") + PlayerName +
           "\" in the space under the HUD; the weapon is not equipped.");
    return;
  }
  auto* guns = player->GetComponent<BoatShoot>();
  if (!guns)
  {
    Report("The object \"" + player->name + "\" has no BoatShoot; the weapon is not equipped.");
    return;
  }
  ObjectManager* hud = StatusDisplay::HudObjects(hudSpace);
  const Weapon& weapon = Weapons[weaponCursor];
  const Slot& place = Slots[slot];
  // The old icon has to go before its pointer is overwritten below, or it would stay on the HUD
  // under the new one.
  if (slotIcons[slot])
    hud->Destroy(slotIcons[slot]);
  slotWeapons[slot] = weapon.name;
  WeaponRecord record;
  record.fireRate = weapon.fireRate;
  record.damage = weapon.damage;
  record.projectile = weapon.projectile;
  guns->SetWeapon(place.mount, weapon.name, record);
  slotIcons[slot] = MakeObject(*hud, place.x, place.y, place.z, weapon.name);
  StatusSound::PlayNamed("WeaponEquip");
  choosingSlot = 0;
}

Component* ReadGunnerInventory(Json::Value)
{
  return new GunnerInventory;
}

REGISTER_COMPONENT_READER("GunnerInventory", ReadGunnerInventory);
