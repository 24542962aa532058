/*
 * Checks what the HUD is made of, where its space lands in the stack and how the boat's components
 * come to share it. CharacterHealth holds the HUD's id, and the EnergyController and
 * GunnerInventory beside it must end up with the same one, while a missing partner is only
 * reported. A pending dialogue is a global flag that the first boat uses up, so that test makes
 * two boats in a row. The closing tests need no window or level: they build components straight
 * from the registry's readers.
 */
#include "gameplay/GameFlags.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "status/CharacterHealth.h"
#include "status/EnergyController.h"
#include "status/GunnerInventory.h"
#include "status/HUDoverlay.h"
#include "status/HudLayout.h"
#include "status/StatusFixture.h"
#include "support/CaptureStdout.h"

#include <memory>

namespace
{
// Lists the ids from the lowest space to the highest, so a space added with PushBack comes last.
std::vector<SpaceID> Stack()
{
  std::vector<SpaceID> ids;
  for (const Space* space : SpaceManager::Spaces())
    ids.push_back(space->id);
  return ids;
}

glm::vec3 At(const HudLayout::Position& position)
{
  return glm::vec3(position.x, position.y, position.z);
}

// Moves on by one character after each match, so overlapping ones count too: "aa" is found twice
// in "aaa".
int Count(const std::string& text, const std::string& part)
{
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}
}

TEST_F(StatusTest, TheHudStateMakesThePanelsAndBarsAndClearsToBlack)
{
  // Starts from a colour that is not black, so the black read at the end must have been set by the
  // HUD state.
  glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
  CaptureStdout quiet;
  const SpaceID hud = SpaceManager::PushBack(HUDoverlayState, 30.0f);
  EXPECT_NE(dynamic_cast<HUDoverlay*>(SpaceManager::Find(hud)->state), nullptr);
  const std::pair<const char*, HudLayout::Position> made[] = {{"hud", HudLayout::EnergyPanelPosition},
                                                              {"hudWeapons", HudLayout::WeaponPanelPosition},
                                                              {"shieldBar", HudLayout::ShieldBarPosition},
                                                              {"healthBar", HudLayout::HealthBarPosition}};
  for (const auto& [name, position] : made)
  {
    Object* object = Find(hud, name);
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->transform.position, At(position)) << name;
    // Being in the object list is not enough to be drawn; the sprite must also be registered with
    // this space's renderer, together with this object's own transform.
    EXPECT_TRUE(SpaceManager::Find(hud)->renderer.Contains(object->GetSprite(), &object->transform)) << name;
  }
  float clear[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(glm::vec4(clear[0], clear[1], clear[2], clear[3]), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(StatusTest, TheBoatPutsItsHudDirectlyAboveItsLevelWithGaugesAndAShieldBubble)
{
  const SpaceID level = PushLevel();
  // Pushed before the boat is made, so a HUD simply put on top would give level, above, hud and
  // fail the order check.
  const SpaceID above = SpaceManager::PushBack(DriverInventoryState, 30.0f);
  Object* boat = MakeBoat(level);
  auto* health = boat->GetComponent<CharacterHealth>();
  const SpaceID hud = health->hudSpace;

  EXPECT_EQ(Stack(), (std::vector<SpaceID>{level, hud, above}));
  EXPECT_NE(dynamic_cast<HUDoverlay*>(SpaceManager::Find(hud)->state), nullptr);
  EXPECT_EQ(SpaceManager::Find(hud)->camera.height, 30.0f);
  EXPECT_EQ(boat->GetComponent<EnergyController>()->hudSpace, hud);
  EXPECT_EQ(boat->GetComponent<GunnerInventory>()->hudSpace, hud);

  ObjectManager& hudObjects = ObjectsOf(hud);
  for (int i = 0; i < CharacterHealth::PipCount; ++i)
  {
    // Both rows share the x of a pip and differ in y only: pip 2 of either sits at 1.5 - 11.95 =
    // -10.45.
    const float x = 0.75f * static_cast<float>(i) - 11.95f;
    Object* healthPip = health->healthPips[i];
    Object* shieldPip = health->shieldPips[i];
    ASSERT_NE(healthPip, nullptr);
    ASSERT_NE(shieldPip, nullptr);
    EXPECT_EQ(healthPip->name, "healthPip");
    EXPECT_EQ(shieldPip->name, "smallPip");
    EXPECT_EQ(healthPip->manager, &hudObjects);
    EXPECT_EQ(shieldPip->manager, &hudObjects);
    EXPECT_EQ(healthPip->transform.position, glm::vec3(x, -13.85f, -1.0f)) << i;
    EXPECT_EQ(shieldPip->transform.position, glm::vec3(x, -12.5f, -1.0f)) << i;
  }
  for (const char* bar : {"shieldBar", "healthBar"})
    EXPECT_EQ(Color(Find(hud, bar)), glm::vec4(1.0f, 0.94f, 0.27f, 1.0f)) << bar;

  Object* bubble = health->shieldObject;
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->name, "Shield");
  // Unlike the pips, the bubble lives among the boat's own objects in the level and hangs on the
  // boat's transform.
  EXPECT_EQ(bubble->manager, boat->manager);
  EXPECT_EQ(bubble->parent, boat);
  EXPECT_EQ(bubble->transform.Parent(), &boat->transform);
  EXPECT_EQ(bubble->transform.position, glm::vec3(0.0f, 0.0f, 1.0f));
}

TEST_F(StatusTest, AMissingPartnerIsReportedOnceAndTheHudIsBuiltAnyway)
{
  struct Case
  {
    const char* partners;
    std::vector<std::string> lines;
  };
  const std::string noEnergy = "The object \"Player\" has no EnergyController to show on the HUD.";
  const std::string noInventory = "The object \"Player\" has no GunnerInventory to show on the HUD.";
  // The expected lines are in the order of the report: with both partners missing, the energy line
  // comes before the inventory line.
  const Case cases[] = {{R"(, "EnergyController": {})", {noInventory}},
                        {R"(, "GunnerInventory": {})", {noEnergy}},
                        {"", {noEnergy, noInventory}},
                        {R"(, "EnergyController": {}, "GunnerInventory": {})", {}}};
  for (const Case& c : cases)
  {
    // Starts over for each case as FreshBoat does, which cannot be used because its boat has both
    // partners.
    SpaceManager::Clear();
    StateFactory::ResetExists();
    const SpaceID level = PushLevel();
    CaptureStdout output;
    Object* boat =
      MakeInLevel(level, "Player", std::string(R"({"CharacterHealth": {"health": 42})") + c.partners + "}");
    const std::string text = output.Text();
    ASSERT_NE(boat, nullptr) << c.partners;
    auto* health = boat->GetComponent<CharacterHealth>();
    // Two missing partners still share a single log block, so the header is counted rather than
    // just looked for.
    EXPECT_EQ(Count(text, "---- Error Log ----"), c.lines.empty() ? 0 : 1) << c.partners;
    if (!c.lines.empty())
    {
      std::string log = "---- Error Log ----\nRuntime error in 'CharacterHealth' at function 'Initialize'\n";
      for (const std::string& line : c.lines)
        log += line + "\n";
      // The block is searched for inside the text, because making the object may print other
      // things around it.
      EXPECT_NE(text.find(log + "--- End of Log ---\n"), std::string::npos) << text;
    }
    EXPECT_NE(health->healthPips.back(), nullptr) << c.partners;
    EXPECT_NE(health->shieldObject, nullptr) << c.partners;
    // Only partners that were asked for are there to be checked; each must have received the HUD
    // even when the other is missing.
    if (auto* energy = boat->GetComponent<EnergyController>())
    {
      EXPECT_EQ(energy->hudSpace, health->hudSpace);
    }
    if (auto* inventory = boat->GetComponent<GunnerInventory>())
    {
      EXPECT_EQ(inventory->hudSpace, health->hudSpace);
    }
  }
}

TEST_F(StatusTest, OnlyTheFirstBoatOfARunOpensTheDialogueAboveTheHud)
{
  GameFlags::dialoguePending = true;
  const SpaceID level = PushLevel();
  // With a space already on top, the dialogue has to be inserted right above the HUD and not
  // merely pushed last.
  const SpaceID above = SpaceManager::PushBack(DriverInventoryState, 30.0f);
  const SpaceID hud = MakeBoat(level)->GetComponent<CharacterHealth>()->hudSpace;
  EXPECT_FALSE(GameFlags::dialoguePending);
  const std::vector<SpaceID> stack = Stack();
  ASSERT_EQ(stack.size(), 4u);
  // Index 2 is left out because the dialogue's id is not known beforehand; the other three pin
  // down its place between the HUD and the top space.
  EXPECT_EQ((std::vector<SpaceID>{stack[0], stack[1], stack[3]}), (std::vector<SpaceID>{level, hud, above}));
  const Space* dialogue = SpaceManager::Find(stack[2]);
  EXPECT_EQ(dialogue->state, standIns->Last("s15"));
  EXPECT_EQ(dialogue->camera.height, 30.0f);

  // Empties the stack without touching the flag, so the next boat belongs to the same run and adds
  // only a level and a HUD, 2 spaces in all.
  SpaceManager::RemoveAll();
  SpaceManager::ProcessRemovals();
  MakeBoat(PushLevel());
  EXPECT_FALSE(StateFactory::StateExists(DialogueOverlayState));
  EXPECT_EQ(SpaceManager::Spaces().size(), 2u);
}

TEST(StatusReaders, EachComponentIsBuiltUnderItsOwnName)
{
  for (const char* name : {"CharacterHealth", "EnergyController", "GunnerInventory"})
  {
    // The reader returns a raw pointer, which the test takes over and frees. An empty object is
    // enough, since missing entries fall back to defaults.
    std::unique_ptr<Component> component(ComponentRegistry::GetReader(name)(Json::Value(Json::objectValue)));
    ASSERT_NE(component, nullptr) << name;
    EXPECT_EQ(component->name, name);
  }
}

TEST(StatusReaders, HealthIsReadAsAWholeNumberAndAnythingElseAsNone)
{
  struct Case
  {
    const char* json;
    float health;
    std::string printed;
  };
  // Fractions are cut off, so 42.9 becomes 42. A missing "health" gives 0 silently, while one of
  // the wrong type, or an entry that is no object, gives 0 and a message. The "shield" entry has
  // no effect: the shield starts at 0 even when 10 is given.
  for (const Case& c :
       {Case{R"({"health": 42, "shield": 10})", 42.0f, ""}, Case{R"({"health": 42.9})", 42.0f, ""},
        Case{R"({"shield": 10})", 0.0f, ""},
        Case{R"({"health": "full"})", 0.0f,
             "Component CharacterHealth: \"health\" is not a number; the default is used\n"},
        Case{"[42]", 0.0f, "Component CharacterHealth: the entry is not an object; the defaults are used\n"}})
  {
    Json::Value value;
    ASSERT_TRUE(Json::Reader().parse(c.json, value));
    CaptureStdout output;
    std::unique_ptr<Component> component(ComponentRegistry::GetReader("CharacterHealth")(value));
    auto* health = static_cast<CharacterHealth*>(component.get());
    EXPECT_EQ(health->health, c.health) << c.json;
    // The value read also becomes the maximum, so a boat starts at full health.
    EXPECT_EQ(health->maxHealth, c.health) << c.json;
    EXPECT_EQ(health->shield, 0.0f) << c.json;
    EXPECT_EQ(output.Text(), c.printed) << c.json;
  }
}
