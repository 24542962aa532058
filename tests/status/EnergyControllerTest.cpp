/*
 * Drives the boat's energy controls with input events and compares the static EnergyDistribution
 * values, the HUD objects and the sounds with what is expected. A test changes the input with Key,
 * Tap or Hat, a Frame lets the controller react, and the checks follow. The distribution is
 * static, so a step inherits what the previous one left unless Distribute overwrites it. Heard
 * stops the sounds it reports, which makes each call the start of a new listening period.
 */
#include "status/EnergyController.h"

#include "objects/Object.h"
#include "status/CharacterHealth.h"
#include "status/EnergyDistribution.h"
#include "status/StatusFixture.h"

#include <array>

namespace
{
const std::string Hover = "event:/UISFX/InventoryHover";
using Levels = std::array<std::int32_t, 4>;

// A boat on a level with its HUD; the distribution starts at {1, 1, 0, 0} with 8 free.
class EnergyControllerTest : public StatusTest
{
protected:
  void SetUp() override
  {
    StatusTest::SetUp();
    // A fatal assertion ends only the function it occurs in, so the base set-up's failure has to
    // be asked for here.
    if (HasFatalFailure())
      return;
    Object* boat = MakeBoat(PushLevel());
    ASSERT_NE(boat, nullptr);
    energy = boat->GetComponent<EnergyController>();
    // Silences whatever the set-up started, so the first check hears only its own input.
    Heard();
  }

  // Writes the statics directly, past the controller's limits. Callers keep the usual total of 10
  // units, for example 1 + 1 + 2 + 0 in the systems and 6 free.
  static void Distribute(const Levels& levels, std::int32_t free, std::int32_t selected)
  {
    EnergyDistribution::energyLevels = levels;
    EnergyDistribution::freeEnergy = free;
    EnergyDistribution::selectedSystem = selected;
  }

  EnergyController* energy = nullptr;
};
}

TEST_F(EnergyControllerTest, PuttingEnergyIntoTheShieldStopsAtFour)
{
  Tap({SDL_SCANCODE_3});
  ASSERT_EQ(EnergyDistribution::selectedSystem, 2);
  // Throws away the sound of the selection, leaving only transfer sounds to be counted below.
  Heard();
  for (int press = 1; press <= 8; ++press)
  {
    Tap({SDL_SCANCODE_P});
    // From press 5 on the level stays at 4 while 8 - 4 = 4 units are still free, so it is the
    // level limit that refuses and not an empty pool.
    const int expected = std::min(press, 4);
    EXPECT_EQ(EnergyDistribution::energyLevels, (Levels{1, 1, expected, 0})) << "press " << press;
    EXPECT_EQ(EnergyDistribution::freeEnergy, 8 - expected) << "press " << press;
    EXPECT_EQ(Heard(), press <= 4 ? std::set<std::string>{"event:/SFX/ShieldIncrease"} : std::set<std::string>{})
      << "press " << press;
  }
}

TEST_F(EnergyControllerTest, TransfersMoveOneUnitWithinTheLimitsAndSoundOnlyWhenTheyHappen)
{
  struct Case
  {
    const char* name;
    Levels levels;
    std::int32_t free;
    std::int32_t selected;
    SDL_Scancode key;
    Levels levelsAfter;
    std::int32_t freeAfter;
    std::set<std::string> heard;
  };
  // The two refused P cases isolate one limit each: the shield at 1 with nothing free can only
  // fail on the pool, and the weapon system at 4 with 5 free only on the level.
  const Case cases[] = {
    {"O at level 0", {1, 1, 0, 0}, 8, 2, SDL_SCANCODE_O, {1, 1, 0, 0}, 8, {}},
    {"O on the engines", {1, 1, 0, 0}, 8, 0, SDL_SCANCODE_O, {0, 1, 0, 0}, 9, {"event:/SFX/EnergyMinus"}},
    {"O on the shield", {1, 1, 2, 0}, 6, 2, SDL_SCANCODE_O, {1, 1, 1, 0}, 7, {"event:/SFX/ShieldDecrease"}},
    {"P on the weapons", {1, 1, 0, 0}, 8, 3, SDL_SCANCODE_P, {1, 1, 0, 1}, 7, {"event:/SFX/EnergyAdd"}},
    {"P with nothing free", {4, 4, 1, 1}, 0, 2, SDL_SCANCODE_P, {4, 4, 1, 1}, 0, {}},
    {"P at level 4", {1, 4, 0, 0}, 5, 1, SDL_SCANCODE_P, {1, 4, 0, 0}, 5, {}},
  };
  for (const Case& c : cases)
  {
    Distribute(c.levels, c.free, c.selected);
    Tap({c.key});
    EXPECT_EQ(EnergyDistribution::energyLevels, c.levelsAfter) << c.name;
    EXPECT_EQ(EnergyDistribution::freeEnergy, c.freeAfter) << c.name;
    EXPECT_EQ(EnergyDistribution::selectedSystem, c.selected) << c.name;
    EXPECT_EQ(Heard(), c.heard) << c.name;
  }
}

TEST_F(EnergyControllerTest, NumberKeysSelectASystemAndTheLastOneTestedWins)
{
  struct Case
  {
    std::vector<SDL_Scancode> keys;
    std::int32_t selected;
  };
  // Keys 1 to 4 and 7 to 0 cover the same four systems. With 1 and 0 held together the result is 3
  // in both pressing orders, so the order in which the controller tests the keys decides; 4 with 7
  // gives 0 because 7 is tested later.
  const Case cases[] = {{{SDL_SCANCODE_3, SDL_SCANCODE_9}, 2},
                        {{SDL_SCANCODE_9, SDL_SCANCODE_3}, 2},
                        {{SDL_SCANCODE_1, SDL_SCANCODE_0}, 3},
                        {{SDL_SCANCODE_0, SDL_SCANCODE_1}, 3},
                        {{SDL_SCANCODE_2}, 1},
                        {{SDL_SCANCODE_4}, 3},
                        {{SDL_SCANCODE_7}, 0},
                        {{SDL_SCANCODE_8}, 1},
                        {{SDL_SCANCODE_4, SDL_SCANCODE_7}, 0}};
  for (const Case& c : cases)
  {
    // The pairs {1, 0} and {0, 1} both expect 3, so without this reset the second could pass on
    // the first one's leftover.
    EnergyDistribution::selectedSystem = 2;
    for (SDL_Scancode key : c.keys)
      Key(key, true);
    Frame();
    for (SDL_Scancode key : c.keys)
      Key(key, false);
    EXPECT_EQ(EnergyDistribution::selectedSystem, c.selected) << c.keys.size() << " keys, first " << c.keys[0];
    EXPECT_EQ(Heard(), std::set<std::string>{Hover});
  }
}

TEST_F(EnergyControllerTest, EveryTransferMovesTheCounterWhateverTheSystemWrappingBetweenFrames)
{
  struct Step
  {
    SDL_Scancode select;
    SDL_Scancode transfer;
    float counter;
  };
  // The counter is shared by the systems: four transfers into four different ones reach 4. A value
  // outside 0 to 3 stands until a later frame wraps it, so 4 is read as 0 one step on, and -1 as
  // 3. SDL_SCANCODE_UNKNOWN transfers nothing and just lets a frame pass.
  const Step steps[] = {{SDL_SCANCODE_1, SDL_SCANCODE_P, 1.0f},       {SDL_SCANCODE_2, SDL_SCANCODE_P, 2.0f},
                        {SDL_SCANCODE_4, SDL_SCANCODE_P, 3.0f},       {SDL_SCANCODE_3, SDL_SCANCODE_P, 4.0f},
                        {SDL_SCANCODE_3, SDL_SCANCODE_UNKNOWN, 0.0f}, {SDL_SCANCODE_1, SDL_SCANCODE_O, -1.0f},
                        {SDL_SCANCODE_1, SDL_SCANCODE_UNKNOWN, 3.0f}, {SDL_SCANCODE_2, SDL_SCANCODE_O, 2.0f}};
  for (const Step& step : steps)
  {
    Tap({step.select});
    Tap({step.transfer});
    EXPECT_EQ(energy->transferCounter, step.counter);
  }
}

TEST_F(EnergyControllerTest, PipsShowEachLevelAndTheFreePoolAndTheHighlightMarksTheSelection)
{
  // Pip 6 belongs to system 6 / 4 = 1 at height 6 % 4 = 2, which puts it at x = 2.5 - 22.3 = -19.8
  // and y = 0.6 - 12 = -11.4.
  EXPECT_EQ(energy->energyPips[6]->transform.position, glm::vec3(2.5f * 1.0f - 22.3f, 0.3f * 2.0f - 12.0f, 1.0f));
  EXPECT_EQ(energy->freePips[3]->transform.position, glm::vec3(1.05f * 3.0f - 23.8f, -13.85f, -1.0f));
  const Levels levels{2, 0, 4, 1};
  Distribute(levels, 3, 2);
  Frame();
  for (int k = 0; k < EnergyController::EnergyPipCount; ++k)
  {
    // With levels {2, 0, 4, 1} pips 0, 1, 8 to 11 and 12 are lit; pip 5 is not, as 5 % 4 = 1 is
    // not below level 0.
    const bool lit = k % 4 < levels[k / 4];
    EXPECT_TRUE(
      Shows(energy->energyPips[k], lit ? "Resources/Visual/HUD/FullPip.png" : "Resources/Visual/HUD/Nothing.png"))
      << k;
  }
  for (int j = 0; j < EnergyController::FreePipCount; ++j)
    EXPECT_TRUE(
      Shows(energy->freePips[j], j < 3 ? "Resources/Visual/HUD/medpip.png" : "Resources/Visual/HUD/Nothing.png"))
      << j;
  ASSERT_NE(energy->highlight, nullptr);
  EXPECT_EQ(energy->highlight->name, "energyHighlight");
  EXPECT_EQ(energy->highlight->transform.position, glm::vec3(2.5f * 2.0f - 22.825f, -11.45f, 2.0f));
}

TEST_F(EnergyControllerTest, TheDriversHatSelectsWithWrappingBeforeItsTransfers)
{
  AttachPads(1);
  Hat(0, SDL_HAT_LEFT);
  // Key and hat are down in the same frame: the selection must wrap from 0 to 3 first, or the unit
  // would land in system 0.
  Key(SDL_SCANCODE_P, true);
  Frame();
  Key(SDL_SCANCODE_P, false);
  Hat(0, SDL_HAT_CENTERED);
  EXPECT_EQ(EnergyDistribution::selectedSystem, 3);
  EXPECT_EQ(EnergyDistribution::energyLevels, (Levels{1, 1, 0, 1})) << "the energy went to the wrapped selection";
  EXPECT_EQ(energy->highlight->transform.position.x, 2.5f * 3.0f - 22.825f);
  EXPECT_EQ(Heard(), (std::set<std::string>{Hover, "event:/SFX/EnergyAdd"}));

  struct Push
  {
    Uint8 hat;
    std::int32_t selected;
    Levels levels;
  };
  // The pushes build on each other, starting from selection 3. Each is held for two frames yet
  // moves one step, so up takes system 0 from 1 to 2 and not to 3.
  for (const Push& push :
       {Push{SDL_HAT_RIGHT, 0, {1, 1, 0, 1}}, Push{SDL_HAT_UP, 0, {2, 1, 0, 1}}, Push{SDL_HAT_DOWN, 0, {1, 1, 0, 1}},
        Push{SDL_HAT_DOWN, 0, {0, 1, 0, 1}}, Push{SDL_HAT_RIGHT, 1, {0, 1, 0, 1}}})
  {
    Hat(0, push.hat);
    Frame();
    Frame();
    Hat(0, SDL_HAT_CENTERED);
    EXPECT_EQ(EnergyDistribution::selectedSystem, push.selected) << int(push.hat);
    EXPECT_EQ(EnergyDistribution::energyLevels, push.levels) << int(push.hat);
  }
}

TEST_F(EnergyControllerTest, TheShieldSoundsFollowTheTransferCounterAndTheEnergySoundsTheSelectedLevel)
{
  // Into the shield once and the weapons twice, then back to the engines (level 1): the shield's sound
  // is left playing at a counter of 3.
  for (SDL_Scancode key :
       {SDL_SCANCODE_3, SDL_SCANCODE_P, SDL_SCANCODE_4, SDL_SCANCODE_P, SDL_SCANCODE_P, SDL_SCANCODE_1})
    Tap({key});
  ASSERT_EQ(energy->transferCounter, 3.0f);
  // The recording mixes whatever is playing, so the hover and weapon sounds must stop before the
  // shield's loudness can be measured.
  for (const std::string& other : {Hover, std::string("event:/SFX/EnergyAdd")})
    audio->StopEvent(other, true);
  audio->Update();
  OutputCapture capture;
  const auto shield = capture.Record(4096);
  // The shield's own level is 1, which would give a quarter of HumLevel; three quarters shows that
  // the counter of 3 drives the volume.
  EXPECT_NEAR(Mean(shield.left, 2048, 4096), HumLevel * 3.0f / 4.0f, 1e-3f);

  // Only the engines' sound now, at the engines' new level of 2 (the counter is at 4).
  audio->StopEvent("event:/SFX/ShieldIncrease", true);
  Tap({SDL_SCANCODE_P});
  ASSERT_EQ(EnergyDistribution::energyLevels[0], 2);
  const auto engines = capture.Record(4096);
  // Following the counter of 4 would give the full HumLevel, so half of it can only come from the
  // level of 2.
  EXPECT_NEAR(Mean(engines.left, 2048, 4096), HumLevel * 2.0f / 4.0f, 1e-3f);
}
