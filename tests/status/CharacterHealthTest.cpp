/*
 * These tests put a boat with a CharacterHealth component on a level, touch it with objects of
 * various groups, run frames, and read back health, shield, sounds and the colours and pictures on
 * the HUD. Contacts take effect in the frame that follows them. A hit costs 6, from the shield if
 * it has any and otherwise from health, and opens a window of 0.3 seconds in which further hits
 * are ignored. The last two tests build their own boats to cover sinking, which clears the stack
 * and opens the lose screen.
 */
#include "status/CharacterHealth.h"

#include "core/InputManager.h"
#include "gameplay/GameFlags.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "status/EnergyDistribution.h"
#include "status/StatusFixture.h"
#include "support/CaptureStdout.h"

namespace
{
// The two gauges have different lit pictures but share the one for an unlit pip.
const std::string Lit = "Resources/Visual/HUD/medpip.png";
const std::string ShieldLit = "Resources/Visual/HUD/smallpip.png";
const std::string Unlit = "Resources/Visual/HUD/Nothing.png";
const glm::vec4 BarColor{1.0f, 0.94f, 0.27f, 1.0f};
const glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
const std::string Collision = "event:/SFX/collision";
const std::string ShieldImpact = "event:/SFX/ShieldImpact";
const std::string HealthKit = "event:/SFX/HealthKit";

// A boat of 42 health alone on a level, with its HUD above.
class CharacterHealthTest : public StatusTest
{
protected:
  void SetUp() override
  {
    StatusTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so this one has to stop
    // by itself.
    if (HasFatalFailure())
      return;
    level = PushLevel();
    boat = MakeBoat(level);
    ASSERT_NE(boat, nullptr);
    health = boat->GetComponent<CharacterHealth>();
    // The HUD is known by its id and not by a pointer, so the tests look it up again each time and
    // can notice when it is gone.
    hud = health->hudSpace;
  }

  void TouchAll(const std::vector<std::string>& groups)
  {
    for (const std::string& group : groups)
      Touch(boat, MakeToucher(level, group));
  }

  // How many pips, counted from the left, show the lit picture, with every later pip unlit; -1 when the
  // lit ones are not a run from the left.
  static int LitRun(const std::array<Object*, CharacterHealth::PipCount>& pips, const std::string& lit)
  {
    int run = 0;
    // The bound is tested first, so a full gauge ends the loop without reading past the last pip.
    while (run < CharacterHealth::PipCount && Shows(pips[run], lit))
      ++run;
    for (int i = run; i < CharacterHealth::PipCount; ++i)
      if (!Shows(pips[i], Unlit))
        return -1;
    return run;
  }

  SpaceID level = NoSpace;
  SpaceID hud = NoSpace;
  Object* boat = nullptr;
  CharacterHealth* health = nullptr;
};

// One boat's starting values and what they should become after a single frame in which all the
// groups touch it.
struct ContactCase
{
  const char* name;
  std::vector<std::string> groups;
  float shield;
  int shieldLevel;
  bool invulnerable;
  float healthAfter;
  float shieldAfter;
  std::set<std::string> heard;
  const char* flashedBar; // null: no hit
};
}

TEST_F(CharacterHealthTest, EnemyContactsCostOneHitPerFrameToTheShieldFirst)
{
  // With 42 health a hit leaves 36, even when two enemies touch in the same frame. A shield of 3
  // drops to -3, and the missing 3 points are not taken from health. A shield of 10 drops to 4 and
  // absorbs the bullet as well, because one frame counts as one hit.
  const ContactCase cases[] = {
    {"two enemies in one frame", {"Enemy", "Enemy"}, 0.0f, 0, false, 36.0f, 0.0f, {Collision}, "healthBar"},
    {"an enemy bullet", {"EnemyBullet"}, 0.0f, 0, false, 36.0f, 0.0f, {Collision}, "healthBar"},
    {"a shield of 3 takes a whole hit", {"Enemy"}, 3.0f, 1, false, 42.0f, -3.0f, {ShieldImpact}, "shieldBar"},
    {"a shield hit then a bullet", {"Enemy", "EnemyBullet"}, 10.0f, 2, false, 42.0f, 4.0f, {ShieldImpact}, "shieldBar"},
    {"invulnerable", {"Enemy", "EnemyBullet"}, 0.0f, 0, true, 42.0f, 0.0f, {}, nullptr},
    {"groups that do not hurt", {"Player", "enemy", "Tile", "Default Group"}, 0.0f, 0, false, 42.0f, 0.0f, {}, nullptr},
  };
  for (const ContactCase& c : cases)
  {
    // A new boat for each case keeps the hit window and colours of the last one out of it. The
    // level, component and HUD belong to the boat, so they are fetched again too.
    boat = FreshBoat();
    level = boat->manager->space;
    health = boat->GetComponent<CharacterHealth>();
    hud = health->hudSpace;
    EnergyDistribution::energyLevels[EnergyDistribution::Shield] = c.shieldLevel;
    health->shield = c.shield;
    health->invulnerable = c.invulnerable;
    // Called only to drop the sounds gathered so far, so that the call below returns those of this
    // case alone.
    Heard();
    TouchAll(c.groups);
    Frame();
    EXPECT_EQ(health->health, c.healthAfter) << c.name;
    EXPECT_EQ(health->shield, c.shieldAfter) << c.name;
    EXPECT_EQ(Heard(), c.heard) << c.name;
    const bool hit = c.flashedBar != nullptr;
    // The window opens at its full length in the frame of the hit and starts to count down in the
    // next one.
    EXPECT_EQ(health->hitCooldown, hit ? 0.3f : 0.0f) << c.name;
    for (const char* bar : {"shieldBar", "healthBar"})
      EXPECT_EQ(Color(Find(hud, bar)), hit && std::string(bar) == c.flashedBar ? Red : BarColor) << c.name << bar;
    const bool healthHit = hit && std::string(c.flashedBar) == "healthBar";
    EXPECT_EQ(Color(boat), healthHit ? Red : White) << c.name;
    if (hit && !healthHit)
    {
      EXPECT_EQ(health->shieldRegenDelay, 5.0f) << c.name;
      // In the frame of the hit the bubble's colour is fixed, whatever shield is left: -3 and 4
      // both give this value.
      EXPECT_EQ(Color(health->shieldObject), glm::vec4(2.0f, 2.0f, 2.0f, 1.0f)) << c.name;
    }
  }
}

TEST_F(CharacterHealthTest, AShieldKnockedBelowZeroShowsNeitherPipsNorBubble)
{
  // One level allows a shield of up to 6, so the 3 set below is not cut.
  EnergyDistribution::energyLevels[EnergyDistribution::Shield] = 1;
  health->shield = 3.0f;
  Frame();
  EXPECT_EQ(LitRun(health->shieldPips, ShieldLit), 3);
  TouchAll({"Enemy"});
  Frame();
  EXPECT_EQ(LitRun(health->shieldPips, ShieldLit), 0);
  // The frame of the hit paints the flash over the bubble, so its alpha is read one frame later.
  Frame();
  EXPECT_EQ(health->shield, -3.0f);
  EXPECT_LE(Color(health->shieldObject).a, 0.0f);
}

TEST_F(CharacterHealthTest, TheHitWindowFlashesTheShieldAndIgnoresContactsUntilItRunsOut)
{
  EnergyDistribution::energyLevels[EnergyDistribution::Shield] = 2;
  health->shield = 12.0f;
  health->shieldRegenDelay = 100.0f;
  TouchAll({"Enemy"});
  Frame();
  EXPECT_EQ(health->shield, 6.0f);

  TouchAll({"Enemy"});
  Frame(0.15f);
  EXPECT_EQ(health->shield, 6.0f) << "a contact inside the window does nothing";
  EXPECT_FLOAT_EQ(health->hitCooldown, 0.15f);
  // Half the window left: the bubble is lit half again above white, over its 6/24 alpha.
  const glm::vec4 flash = Color(health->shieldObject);
  // Half the window is left, 0.15 of 0.3, which adds 0.5 to the white of 1.
  EXPECT_FLOAT_EQ(flash.r, 1.5f);
  // The same 0.5 is added to the alpha of 6 / 24 = 0.25.
  EXPECT_FLOAT_EQ(flash.a, 0.75f);
  EXPECT_EQ(Color(Find(hud, "shieldBar")), Red);

  // Only 0.15 seconds were left, so a step of 0.2 closes the window.
  Frame(0.2f);
  EXPECT_EQ(Color(Find(hud, "shieldBar")), BarColor) << "the window ran out at the start of this frame";
  EXPECT_EQ(Color(health->shieldObject), glm::vec4(1.0f, 1.0f, 1.0f, 0.25f));

  TouchAll({"Enemy"});
  Frame();
  // The hit takes exactly the 6 that were left; the shield still absorbs all of it, so the health
  // bar keeps its colour.
  EXPECT_EQ(health->shield, 0.0f);
  EXPECT_EQ(Color(Find(hud, "shieldBar")), Red) << "the next hit flashes the bar again";
  EXPECT_EQ(Color(Find(hud, "healthBar")), BarColor);
}

TEST_F(CharacterHealthTest, TheShieldWaitsFiveSecondsThenGrowsToItsCeilingWhichFollowsTheShieldLevel)
{
  EnergyDistribution::energyLevels[EnergyDistribution::Shield] = 2;
  health->shield = 3.0f;
  TouchAll({"Enemy"});
  Frame();
  ASSERT_EQ(health->shield, -3.0f);
  // Nine frames of 0.5 make 4.5 seconds, still short of the 5 second delay.
  for (int frame = 1; frame < 10; ++frame)
  {
    Frame(0.5f);
    EXPECT_EQ(health->shield, -3.0f) << "after " << frame * 0.5f << " s";
  }
  // The tenth frame completes the 5 seconds and already regrows: -3 is first lifted to 0, then 6 *
  // 0.5 = 3 is added. Growing from -3 would give 0 instead.
  Frame(0.5f);
  EXPECT_EQ(health->shield, 3.0f) << "raised to 0, then 6 per second";
  Frame(0.5f);
  Frame(0.5f);
  EXPECT_EQ(health->shield, 9.0f);
  // The first of these frames reaches 9 + 3 = 12 and the second must not go beyond it, as the
  // ceiling is 2 levels * 6.
  Frame(0.5f);
  Frame(0.5f);
  EXPECT_EQ(health->shield, 12.0f) << "6 per shield level";
  EXPECT_EQ(health->maxShield, 12.0f);
  // Alpha is measured against 24, the ceiling at level 4, and not against the current ceiling: 12
  // / 24 = 0.5.
  EXPECT_EQ(Color(health->shieldObject), glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));

  EnergyDistribution::energyLevels[EnergyDistribution::Shield] = 1;
  Frame(0.5f);
  EXPECT_EQ(health->shield, 6.0f) << "a lower level cuts the shield at once";

  EnergyDistribution::energyLevels[EnergyDistribution::Shield] = 0;
  Frame(0.5f);
  EXPECT_EQ(health->shield, 0.0f);
  TouchAll({"Enemy"});
  // This frame is longer than the hit window, yet the boat ends it red: the window is counted down
  // before the new contact is handled, so it only runs out in the next frame.
  Frame(0.5f);
  EXPECT_EQ(health->health, 36.0f) << "without shield energy every hit costs health";
  EXPECT_EQ(Color(boat), Red);
  Frame(0.5f);
  EXPECT_EQ(Color(boat), White) << "the boat loses its red when the window runs out";
}

TEST_F(CharacterHealthTest, TheBoatPlaysOnWhenItsHudIsGone)
{
  // The component keeps the id of a space that no longer exists, so each use of the HUD has to
  // cope with finding nothing.
  SpaceManager::Remove(hud);
  CaptureStdout output;
  TouchAll({"Enemy"});
  Frame();
  EXPECT_EQ(SpaceManager::Find(hud), nullptr);
  EXPECT_EQ(health->health, 36.0f);
  Tap({SDL_SCANCODE_RETURN});
  Tap({SDL_SCANCODE_P});
  EXPECT_EQ(EnergyDistribution::energyLevels[0], 2);
  // The capture began before the contact, so it covers the hit and both key presses.
  EXPECT_EQ(output.Text(), "") << "nothing to report: the HUD simply is not there";
}

TEST_F(CharacterHealthTest, HealthKitsHealUpToTheCeilingAndAlwaysSound)
{
  struct Case
  {
    float before;
    int kits;
    bool invulnerable;
    float after;
  };
  // A kit gives 6, cut off at 42, so 40 becomes 42 and not 46. Two kits in one frame both count,
  // 24 + 12 = 36, unlike two enemies, and being invulnerable does not block healing.
  for (const Case& c : {Case{42.0f, 1, false, 42.0f}, Case{40.0f, 1, false, 42.0f}, Case{30.0f, 1, false, 36.0f},
                        Case{30.0f, 1, true, 36.0f}, Case{24.0f, 2, false, 36.0f}})
  {
    health->health = c.before;
    health->invulnerable = c.invulnerable;
    Heard();
    for (int kit = 0; kit < c.kits; ++kit)
      TouchAll({"healthKit"});
    Frame();
    EXPECT_EQ(health->health, c.after) << c.before << " with " << c.kits << " kits";
    // The sound plays even at full health, where the kit changes nothing.
    EXPECT_EQ(Heard(), std::set<std::string>{HealthKit}) << c.before;
  }
}

TEST_F(CharacterHealthTest, GaugesLightPipsFromTheLeft)
{
  struct Case
  {
    float health;
    float shield;
    int healthPips;
    int shieldPips;
  };
  // Level 4 raises the ceiling to 24, so that none of the shield values below is cut.
  EnergyDistribution::energyLevels[EnergyDistribution::Shield] = 4;
  // Health pips are the share of 42 spread over 24 pips and rounded down: 30 / 42 * 24 = 17.14
  // lights 17, and 1 health lights none. Shield pips stand for one point each and round up: 0.5
  // lights 1 and 5.01 lights 6.
  for (const Case& c : {Case{30.0f, 0.5f, 17, 1}, Case{42.0f, 6.0f, 24, 6}, Case{1.0f, 24.0f, 0, 24},
                        Case{41.0f, 5.01f, 23, 6}, Case{4.0f, 0.0f, 2, 0}})
  {
    health->health = c.health;
    health->shield = c.shield;
    Frame();
    EXPECT_EQ(LitRun(health->healthPips, Lit), c.healthPips) << c.health;
    EXPECT_EQ(LitRun(health->shieldPips, ShieldLit), c.shieldPips) << c.shield;
    EXPECT_EQ(Color(health->shieldObject), glm::vec4(1.0f, 1.0f, 1.0f, c.shield / 24.0f)) << c.shield;
  }
}

TEST_F(CharacterHealthTest, ControlThenGInTheSameFrameOrGFirstTogglesInvulnerability)
{
  struct Case
  {
    const char* name;
    std::vector<std::vector<SDL_Scancode>> frames; // keys going down in each frame; all stay held
    bool invulnerable;
  };
  // The order matters: the switch happens when left Control goes down while G is down, and not
  // when G follows a Control that is already held. The fourth case adds two frames without new
  // keys, to show that holding both does not switch it back.
  const Case cases[] = {
    {"Control held before G", {{SDL_SCANCODE_LCTRL}, {SDL_SCANCODE_G}}, false},
    {"both in one frame", {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_G}}, true},
    {"G first, then Control", {{SDL_SCANCODE_G}, {SDL_SCANCODE_LCTRL}}, true},
    {"both held on", {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_G}, {}, {}}, true},
    {"right Control", {{SDL_SCANCODE_RCTRL, SDL_SCANCODE_G}}, false},
  };
  for (const Case& c : cases)
  {
    health->invulnerable = false;
    for (const auto& frame : c.frames)
    {
      for (SDL_Scancode key : frame)
        Key(key, true);
      Frame();
    }
    EXPECT_EQ(health->invulnerable, c.invulnerable) << c.name;
    // Lets go of the keys, since one still held would not count as newly pressed in the next case.
    for (SDL_Scancode key : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, SDL_SCANCODE_G})
      Key(key, false);
  }
}

TEST_F(StatusTest, TheLastHitRemovesEverySpaceRemembersTheLevelAndOpensTheLoseScreen)
{
  // A second level above the first, the boat on it: the level to restart is the lowest one.
  PushLevel();
  CaptureStdout quiet;
  const SpaceID upper = SpaceManager::PushBack(std::string(HULLRUN_FIXTURES) + "/levels/no_such_level.json", 30.0f);
  // With 6 health, a single hit is the last one.
  Object* boat = MakeBoat(upper, 6);
  SpaceManager::PushBack(DriverInventoryState, 30.0f);
  Touch(boat, MakeToucher(upper, "Enemy"));
  Frame();
  // The path is that of the lower level, although the boat sank on the upper one.
  EXPECT_EQ(GameFlags::restartLevelPath, std::string(HULLRUN_FIXTURES) + "/levels/layers_string.json");
  RecordingState* lose = standIns->Last("s12");
  ASSERT_NE(lose, nullptr);
  // The old spaces are only queued by the hit; once they are gone, the lose screen must be the one
  // space left, so it cannot have been queued with them.
  SpaceManager::ProcessRemovals();
  ASSERT_EQ(SpaceManager::Spaces().size(), 1u);
  EXPECT_EQ(SpaceManager::Spaces().front()->state, lose);
  EXPECT_EQ(SpaceManager::Spaces().front()->camera.height, 30.0f);
  EXPECT_FALSE(StateFactory::StateExists(DriverInventoryState));
  EXPECT_FALSE(StateFactory::StateExists(LevelState));
}

TEST_F(StatusTest, ABoatWithoutHealthLightsNoPipsAndSinksOnItsFirstUpdate)
{
  // The value is missing, zero and negative in turn, and all three must behave alike.
  for (const char* entry : {"{}", R"({"health": 0})", R"({"health": -5})"})
  {
    // The previous round left a lose screen open, whose type would otherwise still be taken and
    // make the last check pass for the wrong reason.
    SpaceManager::Clear();
    StateFactory::ResetExists();
    const SpaceID level = PushLevel();
    CaptureStdout quiet;
    Object* boat = MakeInLevel(level, "Player", std::string(R"({"CharacterHealth": )") + entry + "}");
    auto* health = boat->GetComponent<CharacterHealth>();
    // Nothing touches the boat: one plain frame is enough to sink it.
    Frame();
    for (Object* pip : health->healthPips)
      EXPECT_TRUE(Shows(pip, "Resources/Visual/HUD/Nothing.png")) << entry;
    EXPECT_TRUE(StateFactory::StateExists(LoseScreenState)) << entry;
  }
}
