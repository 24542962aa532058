/*
 * Plays through the gunner's weapon menu with arrows, Return and the second pad, and reads the
 * outcome both from the inventory and from the boat's BoatShoot. The menu has two phases: while
 * choosingSlot is 0 the arrows move weaponCursor, the first confirm sets it to 1 and the arrows
 * move slot, and the second confirm equips and goes back to 0. The fixture caches pointers into
 * the current boat, so Arm has to run again whenever a test replaces that boat.
 */
#include "status/GunnerInventory.h"

#include "gameplay/BoatShoot.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "status/CharacterHealth.h"
#include "status/StatusFixture.h"
#include "support/CaptureStdout.h"

namespace
{
// The slots go round the rectangle rather than row by row: 0 and 1 share the upper y, then 2 lies
// below 1 and 3 below 0.
const glm::vec3 SlotPositions[GunnerInventory::SlotCount] = {
  {18.0f, -8.8f, 0.1f}, {24.1f, -8.8f, 0.1f}, {24.1f, -12.6f, 0.1f}, {18.0f, -12.6f, 0.1f}};
const std::string Hover = "event:/UISFX/InventoryHover";
const std::string Equipped = "event:/SFX/WeaponEquip";

// A boat that can shoot, on a level with its HUD.
class GunnerInventoryTest : public StatusTest
{
protected:
  void SetUp() override
  {
    StatusTest::SetUp();
    if (HasFatalFailure())
      return;
    Arm(FreshBoat(R"("BoatShoot": {})"));
  }

  // Points the fixture at a new boat. The boat needs a GunnerInventory, because the HUD is read
  // through it; shoot stays null for a boat without a BoatShoot, so only tests that give it one
  // may use it.
  void Arm(Object* boat)
  {
    ASSERT_NE(boat, nullptr);
    inventory = boat->GetComponent<GunnerInventory>();
    shoot = boat->GetComponent<BoatShoot>();
    hud = inventory->hudSpace;
    Heard();
  }

  // Taps separately for each step, because a held arrow moves only once.
  void Steps(int count, SDL_Scancode key)
  {
    for (int i = 0; i < count; ++i)
      Tap({key});
  }

  // Right `weaponSteps` times, Return, right `slotSteps` times, Return.
  void Equip(int weaponSteps, int slotSteps)
  {
    // The counts are relative steps. They equal the weapon and slot numbers only when both cursors
    // start at 0, as they do on a fresh boat.
    Steps(weaponSteps, SDL_SCANCODE_RIGHT);
    Tap({SDL_SCANCODE_RETURN});
    Steps(slotSteps, SDL_SCANCODE_RIGHT);
    Tap({SDL_SCANCODE_RETURN});
  }

  GunnerInventory* inventory = nullptr;
  BoatShoot* shoot = nullptr;
  SpaceID hud = NoSpace;
};

bool SameRecord(const WeaponRecord& a, const WeaponRecord& b)
{
  return a.fireRate == b.fireRate && a.damage == b.damage && a.projectile == b.projectile;
}
}

TEST_F(GunnerInventoryTest, TheHudStartsWithFourMachineGunsAndTheHighlightOnTheFirstType)
{
  ASSERT_NE(inventory->highlight, nullptr);
  EXPECT_EQ(inventory->highlight->name, "gunHighlight");
  // No frame has run since the boat was made, so the depth is still the initial 0.0; after a frame
  // the cursor test expects 0.1.
  EXPECT_EQ(inventory->highlight->transform.position, glm::vec3(18.0f, -5.5f, 0.0f));
  for (int s = 0; s < GunnerInventory::SlotCount; ++s)
  {
    ASSERT_NE(inventory->slotIcons[s], nullptr);
    EXPECT_EQ(inventory->slotIcons[s]->name, "machineGun");
    EXPECT_EQ(inventory->slotIcons[s]->manager, &ObjectsOf(hud));
    EXPECT_EQ(inventory->slotIcons[s]->transform.position, SlotPositions[s]) << s;
  }
}

TEST_F(GunnerInventoryTest, ConfirmingASlotArmsTheMountBehindIt)
{
  struct Case
  {
    int weaponSteps;
    int slot;
    const char* weapon;
    WeaponRecord record;
    int mount;
  };
  const WeaponRecord machineGun{6.0f, 1, "Bullet"};
  // Slot and mount numbers differ for the first two: slot 0 arms mount 1 and slot 1 arms mount 0,
  // while 2 and 3 match. The last case puts a machine gun where one already is.
  const Case cases[] = {{2, 0, "railGun", {1.0f, 5, "energyBullet"}, 1},
                        {1, 1, "flamethrower", {12.0f, 1, "flame"}, 0},
                        {2, 2, "railGun", {1.0f, 5, "energyBullet"}, 2},
                        {1, 3, "flamethrower", {12.0f, 1, "flame"}, 3},
                        {0, 1, "machineGun", machineGun, 0}};
  for (const Case& c : cases)
  {
    // A new boat for each case keeps the mounts that were not chosen on their machine guns, which
    // the loop below relies on.
    Arm(FreshBoat(R"("BoatShoot": {})"));
    Equip(c.weaponSteps, c.slot);
    for (int mount = 0; mount < BoatShoot::MountCount; ++mount)
    {
      EXPECT_TRUE(SameRecord(shoot->weapons[mount], mount == c.mount ? c.record : machineGun))
        << c.weapon << " in slot " << c.slot << ", mount " << mount;
      EXPECT_EQ(shoot->guns[mount]->name, mount == c.mount ? c.weapon : "machineGun") << c.slot << " " << mount;
    }
    for (int s = 0; s < GunnerInventory::SlotCount; ++s)
    {
      EXPECT_EQ(inventory->slotWeapons[s], s == c.slot ? c.weapon : "machineGun") << c.slot;
      EXPECT_EQ(inventory->slotIcons[s]->name, s == c.slot ? c.weapon : "machineGun") << c.slot;
      EXPECT_EQ(inventory->slotIcons[s]->transform.position, SlotPositions[s]) << c.slot;
    }
    const std::vector<Object*> icons = All(hud, c.weapon);
    // Replacing a machine gun by another must leave 4 icons and not 5; a different weapon has just
    // its own one.
    EXPECT_EQ(icons.size(), std::string(c.weapon) == "machineGun" ? 4u : 1u) << "the old icon is gone";
    EXPECT_EQ(inventory->choosingSlot, 0);
    EXPECT_EQ(Heard().count(Equipped), 1u) << c.weapon;
  }
}

TEST_F(GunnerInventoryTest, TheWeaponCursorWrapsBothWaysAndTheHighlightFollowsIt)
{
  struct Case
  {
    int right;
    int left;
    std::int32_t cursor;
  };
  // There are three weapon types, so one step left from 0 gives 2, two steps left give 1, and
  // three steps right come back to 0.
  for (const Case& c : {Case{0, 1, 2}, Case{3, 0, 0}, Case{1, 0, 1}, Case{0, 2, 1}, Case{2, 0, 2}})
  {
    // Nothing is equipped here, so the boat can do without a BoatShoot.
    Arm(FreshBoat());
    Steps(c.right, SDL_SCANCODE_RIGHT);
    Steps(c.left, SDL_SCANCODE_LEFT);
    EXPECT_EQ(inventory->weaponCursor, c.cursor) << c.right << " right, " << c.left << " left";
    EXPECT_EQ(Heard(), std::set<std::string>{Hover});
    Frame();
    // Each type is 2.1 further right: cursor 2 puts the highlight at x = 4.2 + 18 = 22.2.
    EXPECT_EQ(inventory->highlight->transform.position, glm::vec3(2.1f * c.cursor + 18.0f, -5.5f, 0.1f));
  }
}

TEST_F(GunnerInventoryTest, HoldingAnArrowMovesOneStepPerPress)
{
  Key(SDL_SCANCODE_RIGHT, true);
  for (int frame = 0; frame < 5; ++frame)
    Frame();
  EXPECT_EQ(inventory->weaponCursor, 1);
  Key(SDL_SCANCODE_RIGHT, false);
  // The key goes up and down again with no frame between, and this still counts as a new press, so
  // a step does not depend on a frame having seen the key released.
  Key(SDL_SCANCODE_RIGHT, true);
  Frame();
  EXPECT_EQ(inventory->weaponCursor, 2);
}

TEST_F(GunnerInventoryTest, WhileChoosingASlotTheArrowsStepThroughTheSlotsAndWrap)
{
  Tap({SDL_SCANCODE_RETURN});
  ASSERT_EQ(inventory->choosingSlot, 1);
  struct Step
  {
    SDL_Scancode key;
    std::int32_t slot;
  };
  // The steps run on from slot 0: left wraps to 3, right wraps back to 0, and then on to 1 and 2.
  for (const Step& step : {Step{SDL_SCANCODE_LEFT, 3}, Step{SDL_SCANCODE_RIGHT, 0}, Step{SDL_SCANCODE_RIGHT, 1},
                           Step{SDL_SCANCODE_RIGHT, 2}})
  {
    Tap({step.key});
    EXPECT_EQ(inventory->slot, step.slot);
    EXPECT_EQ(inventory->highlight->transform.position, SlotPositions[step.slot]);
  }
  EXPECT_EQ(inventory->weaponCursor, 0) << "the arrows move the slot, not the weapon";
}

TEST_F(GunnerInventoryTest, WithoutAnArmedPlayerTheEquipIsReportedAndSkipped)
{
  struct Case
  {
    const char* name;
    const char* components;
    std::string line;
  };
  // Each case breaks one link of the lookup: first no object bears the name "Player", then one
  // does but has no BoatShoot.
  const Case cases[] = {{"Boat", R"("BoatShoot": {})",
                         "There is no object named \"Player\" in the space under the HUD; the weapon is not equipped."},
                        {"Player", "", "The object \"Player\" has no BoatShoot; the weapon is not equipped."}};
  for (const Case& c : cases)
  {
    SpaceManager::Clear();
    StateFactory::ResetExists();
    const SpaceID level = PushLevel();
    Object* boat = nullptr;
    {
      CaptureStdout quiet;
      // MakeBoat would name the object "Player" in both cases, so the description is put together
      // here, with a comma only when there are extra components.
      boat = MakeInLevel(level, c.name,
                         std::string(R"({"CharacterHealth": {"health": 42}, "EnergyController": {},
        "GunnerInventory": {})") +
                           (*c.components ? ", " : "") + c.components + "}");
    }
    Arm(boat);
    Object* icon = inventory->slotIcons[0];
    // Capturing starts after the boat is made, since the text is compared as a whole and set-up
    // output would spoil it. The equality also proves that the message comes once.
    CaptureStdout output;
    Equip(1, 0);
    EXPECT_EQ(output.Text(), "---- Error Log ----\nRuntime error in 'GunnerInventory' at function 'Equip'\n" + c.line +
                               "\n--- End of Log ---\n");
    EXPECT_EQ(inventory->slotIcons[0], icon) << c.name;
    EXPECT_TRUE(icon->alive) << c.name;
    EXPECT_EQ(inventory->slotWeapons[0], "machineGun") << c.name;
    // A failed equip changes nothing and stays in the slot phase, instead of returning to the
    // weapons as a successful one does.
    EXPECT_EQ(inventory->choosingSlot, 1) << c.name;
    EXPECT_EQ(Heard().count(Equipped), 0u) << c.name;
  }
}

TEST_F(StatusTest, AGunnerWhoseHudIsTheBottomSpaceSaysSoOnceAndWaits)
{
  SpaceID hud = NoSpace;
  GunnerInventory* inventory = nullptr;
  {
    CaptureStdout quiet;
    // The HUD is pushed first and the level above it, so nothing lies beneath the HUD for the
    // gunner to find.
    hud = SpaceManager::PushBack(HUDoverlayState, 30.0f);
    Object* gunner = MakeInLevel(PushLevel(), "Player", R"({"GunnerInventory": {}})");
    inventory = gunner->GetComponent<GunnerInventory>();
    // This gunner has no CharacterHealth beside it, so the test hands over the HUD itself.
    inventory->SetUpHud(hud);
  }
  CaptureStdout output;
  Tap({SDL_SCANCODE_RETURN});
  // A second frame gives the error a chance to repeat; the exact text below allows it only once.
  Frame();
  EXPECT_EQ(output.Text(), "---- Error Log ----\nRuntime error in 'SpaceManager' at function 'SpaceUnderneath'\n"
                           "There is no Space underneath the first Space.\n--- End of Log ---\n");
  EXPECT_EQ(inventory->choosingSlot, 0);
  EXPECT_EQ(inventory->levelState, nullptr);

  // PushFront slips a space in below the HUD, so the next Return finds a level state and opens the
  // slot phase.
  const SpaceID below = SpaceManager::PushFront(DriverInventoryState, 30.0f);
  Tap({SDL_SCANCODE_RETURN});
  EXPECT_EQ(inventory->choosingSlot, 1) << "with a space under the HUD the gunner chooses again";
  EXPECT_EQ(inventory->levelState, SpaceManager::Find(below)->state);
}

TEST_F(GunnerInventoryTest, TheSecondPadsHatAndFirstButtonWorkLikeTheArrowsAndReturn)
{
  // The gunner listens to the second pad, index 1, so two have to be attached even though the
  // first stays idle.
  AttachPads(2);
  auto push = [this](Uint8 hat) {
    Hat(1, hat);
    Frame();
    Hat(1, SDL_HAT_CENTERED);
  };
  auto confirm = [this] {
    Button(1, 0, true);
    Frame();
    Button(1, 0, false);
  };
  push(SDL_HAT_RIGHT);
  EXPECT_EQ(inventory->weaponCursor, 1);
  confirm();
  EXPECT_EQ(inventory->choosingSlot, 1);
  push(SDL_HAT_LEFT);
  EXPECT_EQ(inventory->slot, 3);
  confirm();
  EXPECT_EQ(inventory->choosingSlot, 0);
  // Right picked type 1, the flamethrower, and left wrapped slot 0 to 3, which arms mount 3.
  EXPECT_EQ(shoot->weapons[3].projectile, "flame");
  EXPECT_EQ(inventory->slotWeapons[3], "flamethrower");
}
