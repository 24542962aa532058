#include "scenarios/ScenarioFixture.h"

#include "audio/AudioSystem.h"
#include "core/InputManager.h"
#include "enemies/Flame.h"
#include "gameplay/BoatShoot.h"
#include "graphics/Emitter.h"
#include "graphics/Line.h"
#include "graphics/RenderPool.h"
#include "graphics/Sprite.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureSprite.h"
#include "physics/Physics.h"
#include "status/CharacterHealth.h"
#include "status/GunnerInventory.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
constexpr float Pi = 3.14159265f;
const char* const LitHealthPip = "Resources/Visual/HUD/medpip.png";
const char* const LitShieldPip = "Resources/Visual/HUD/smallpip.png";

// Counts pips by comparing texture pointers with the one GetTexture gives for the lit picture, so
// it relies on one picture having one texture. The cast is unchecked: each pip must carry a
// TextureSprite.
template <typename Pips>
int LitPips(const Pips& pips, const char* litPicture)
{
  int lit = 0;
  for (Object* pip : pips)
    lit += static_cast<TextureSprite*>(pip->GetSprite())->texture == GetTexture(litPicture) ? 1 : 0;
  return lit;
}

glm::vec2 Planar(const glm::vec3& v)
{
  return {v.x, v.y};
}

// The arc lines the gunner sees start at the selected mount's swivel.
void ExpectArcFrom(const BoatShoot& guns, int mount)
{
  const glm::vec3 swivel = guns.swivels[mount]->transform.WorldPosition();
  const Line* edge = guns.arcLines[0]->GetComponent<Line>();
  EXPECT_NEAR(edge->start.x, swivel.x, 1e-4f);
  EXPECT_NEAR(edge->start.y, swivel.y, 1e-4f);
}
}

class BoatScenario : public ScenarioFixture
{
protected:
  void SetUp() override
  {
    ScenarioFixture::SetUp();
    if (IsSkipped())
      return;
    OpenLevel(Range());
    boat = Find("Player");
    ASSERT_NE(boat, nullptr);
  }

  // The level fixture the boat is opened on.
  virtual std::string Range() const { return "scenario/boat_range.json"; }

  Object* boat = nullptr;
};

TEST_F(BoatScenario, HoldingWDrivesAlongTheHeadingAndTheCameraFollows)
{
  const glm::vec2 start = Planar(boat->transform.position);
  Key(SDL_SCANCODE_W, true);
  Step(60);
  const glm::vec2 moved = Planar(boat->transform.position) - start;
  EXPECT_GT(moved.x, 1.0f) << "the bow faces +x";
  EXPECT_NEAR(moved.y, 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(LevelSpace()->camera.position.x, boat->transform.position.x);
  EXPECT_FLOAT_EQ(LevelSpace()->camera.position.y, boat->transform.position.y);
}

TEST_F(BoatScenario, HoldingDTurnsClockwiseAndATurnsBack)
{
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_D, true);
  Step(30);
  EXPECT_LT(boat->transform.rotation, -0.05f);
  Key(SDL_SCANCODE_D, false);
  // The second half compares with this angle, not with zero: A has to turn the boat back, however
  // far D had turned it.
  const float afterRight = boat->transform.rotation;
  Key(SDL_SCANCODE_A, true);
  Step(60);
  EXPECT_GT(boat->transform.rotation, afterRight);
}

// A driver on the first pad steers with its left stick; the gunner's pad does not drive.
TEST_F(BoatScenario, TheDriversLeftStickDrivesAndSteersAsTheKeysDo)
{
  const std::vector<SDL_Joystick*> seats = PlugInPads(2);
  ASSERT_EQ(seats.size(), 2u) << SDL_GetError();
  constexpr SDL_GameControllerAxis StickX = SDL_CONTROLLER_AXIS_LEFTX;
  constexpr SDL_GameControllerAxis StickY = SDL_CONTROLLER_AXIS_LEFTY;
  const glm::vec2 start = Planar(boat->transform.position);

  ASSERT_TRUE(VirtualPads::Tilt(seats[1], StickY, SDL_JOYSTICK_AXIS_MIN));
  Step(30);
  VirtualPads::Tilt(seats[1], StickY, 0);
  EXPECT_LT(glm::distance(Planar(boat->transform.position), start), 0.01f) << "the gunner's stick";

  VirtualPads::Tilt(seats[0], StickY, SDL_JOYSTICK_AXIS_MIN);
  Step(60);
  const glm::vec2 moved = Planar(boat->transform.position) - start;
  EXPECT_GT(moved.x, 1.0f) << "pushed up, ahead along the bow";
  EXPECT_NEAR(boat->transform.rotation, 0.0f, 1e-4f);
  VirtualPads::Tilt(seats[0], StickX, SDL_JOYSTICK_AXIS_MIN);
  Step(30);
  EXPECT_GT(boat->transform.rotation, 0.05f) << "pushed left, a turn to port as A makes";
  VirtualPads::Tilt(seats[0], StickX, 0);
  VirtualPads::Tilt(seats[0], StickY, 0);
  Step(1);
}

TEST_F(BoatScenario, AFullThrottleTurnTakesTheSameCourseAtFourHundredFramesASecondAsAtSixty)
{
  struct Course
  {
    glm::vec2 position;
    float rotation;
  };
  std::vector<Course> courses;
  for (const float dt : {FrameTime, 1.0f / 400.0f})
  {
    if (!courses.empty())
    {
      SpaceManager::RemoveAll();
      OpenLevel("scenario/boat_range.json");
      boat = Find("Player");
      ASSERT_NE(boat, nullptr);
    }
    const glm::vec2 start = Planar(boat->transform.position);
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_D, true);
    Step(static_cast<int>(std::lround(1.5f / dt)), dt);
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_D, false);
    courses.push_back({Planar(boat->transform.position) - start, boat->transform.rotation});
  }
  EXPECT_GT(glm::length(courses[0].position), 3.0f);
  EXPECT_LT(courses[0].rotation, -0.5f);
  EXPECT_NEAR(courses[1].position.x, courses[0].position.x, 0.1f);
  EXPECT_NEAR(courses[1].position.y, courses[0].position.y, 0.1f);
  EXPECT_NEAR(courses[1].rotation, courses[0].rotation, 0.02f);
}

// The fire rides 10 units below its flame, which flies just below the gun; it must stay inside the depth the
// camera shows, or none of it is drawn.
TEST_F(BoatScenario, TheFlamethrowersFireIsSeenAroundItsFlames)
{
  // The flamethrower into the first slot, the rear port mount's; then that mount, aimed to port.
  Tap(SDL_SCANCODE_RIGHT);
  Tap(SDL_SCANCODE_RETURN);
  Tap(SDL_SCANCODE_RETURN);
  Tap(SDL_SCANCODE_KP_1);
  MouseAtWorld(Planar(boat->transform.position) + glm::vec2(-1.0f, 8.0f));
  MouseButton(true);
  Step(20);
  MouseButton(false);
  std::vector<Emitter*> fires;
  for (Object* object : LevelSpace()->state->objects.Objects())
    if (const Flame* flame = object->GetComponent<Flame>(); flame && flame->emitter && flame->emitter->liveCount > 0)
      fires.push_back(flame->emitter);
  ASSERT_GE(fires.size(), 4u) << "the flamethrower should be firing";

  // The frame loop swaps and clears what it drew, so the spaces are drawn again to be read: with the fire and
  // without it, at a standstill so that nothing else moves in between.
  const float savedDt = EngineGlobals::dt;
  EngineGlobals::dt = 0.0f;
  const auto window = [] {
    RenderPool::Render();
    std::vector<unsigned char> pixels(4 * static_cast<std::size_t>(EngineGlobals::drawableWidth) *
                                      static_cast<std::size_t>(EngineGlobals::drawableHeight));
    glReadPixels(0, 0, EngineGlobals::drawableWidth, EngineGlobals::drawableHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return pixels;
  };
  const std::vector<unsigned char> withFire = window();
  for (Emitter* fire : fires)
    LevelSpace()->renderer.Remove(fire);
  const std::vector<unsigned char> withoutFire = window();
  for (Emitter* fire : fires)
    LevelSpace()->renderer.Add(fire);
  EngineGlobals::dt = savedDt;

  int changed = 0;
  for (std::size_t i = 0; i < withFire.size(); i += 4)
    changed += std::equal(&withFire[i], &withFire[i] + 4, &withoutFire[i]) ? 0 : 1;
  EXPECT_GT(changed, 10) << "pixels the fire's particles cover";
}

TEST_F(BoatScenario, KeypadOneSelectsTheRearPortMount)
{
  auto* guns = boat->GetComponent<BoatShoot>();
  ASSERT_NE(guns, nullptr);
  Tap(SDL_SCANCODE_KP_1);
  EXPECT_EQ(guns->selectedMount, 1);
  ExpectArcFrom(*guns, 1);
}

// Many keyboards have no keypad: a right click takes the mount nearest the pointer instead.
TEST_F(BoatScenario, ARightClickChoosesTheMountNearestThePointer)
{
  auto* guns = boat->GetComponent<BoatShoot>();
  ASSERT_NE(guns, nullptr);
  struct Case
  {
    const char* name;
    glm::vec2 offset; // from the boat, in its own frame: bow +x, port +y
    int mount;
  };
  const Case cases[] = {
    {"astern to port", {-4.0f, 4.0f}, 1},
    {"astern to starboard", {-4.0f, -4.0f}, 3},
    {"ahead to starboard", {3.0f, -4.0f}, 2},
    {"ahead to port", {3.0f, 4.0f}, 0},
    {"far out to port, a little astern", {-1.5f, 12.0f}, 1},
  };
  const float heading = boat->transform.rotation;
  const glm::mat2 toWorld(std::cos(heading), std::sin(heading), -std::sin(heading), std::cos(heading));
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    MouseAtWorld(Planar(boat->transform.position) + toWorld * c.offset);
    Step(1);
    SyntheticInput::MouseButton(SDL_BUTTON_RIGHT, true);
    Step(1);
    SyntheticInput::MouseButton(SDL_BUTTON_RIGHT, false);
    Step(1);
    EXPECT_EQ(guns->selectedMount, c.mount);
    ExpectArcFrom(*guns, c.mount);
  }
}

// A gunner on the second pad has no keys at hand: its shoulder buttons step round the hull.
TEST_F(BoatScenario, TheGunnersPadShouldersStepRoundTheHullAndTheDriversDoNot)
{
  auto* guns = boat->GetComponent<BoatShoot>();
  ASSERT_NE(guns, nullptr);
  const std::vector<SDL_Joystick*> seats = PlugInPads(2);
  ASSERT_EQ(seats.size(), 2u) << SDL_GetError();
  constexpr SDL_GameControllerButton LeftShoulder = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
  constexpr SDL_GameControllerButton RightShoulder = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
  PressPadButton(seats[0], RightShoulder);
  EXPECT_EQ(guns->selectedMount, 0) << "the driver's pad";
  // Front port, rear port, rear starboard, front starboard, and round again.
  for (const int next : {1, 3, 2, 0})
  {
    PressPadButton(seats[1], RightShoulder);
    EXPECT_EQ(guns->selectedMount, next);
  }
  for (const int previous : {2, 3, 1, 0})
  {
    PressPadButton(seats[1], LeftShoulder);
    EXPECT_EQ(guns->selectedMount, previous);
  }
  ExpectArcFrom(*guns, 0);
}

// One player with one pad drives with its left stick and shoots with its right side: the right stick moves the
// pointer the guns aim at, the right trigger fires, the shoulders step the mount. Before, a pad alone could
// only drive, and a player without a mouse could not shoot.
TEST_F(BoatScenario, APadAloneAimsFiresAndStepsTheMountAsWellAsDriving)
{
  auto* guns = boat->GetComponent<BoatShoot>();
  ASSERT_NE(guns, nullptr);
  const std::vector<SDL_Joystick*> seats = PlugInPads(1);
  ASSERT_EQ(seats.size(), 1u) << SDL_GetError();
  SDL_Joystick* pad = seats[0];
  InputManager& input = *InputManager::GetInstance();

  const float startX = input.mousePosition[0];
  ASSERT_TRUE(VirtualPads::Tilt(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX));
  Step(10);
  VirtualPads::Tilt(pad, SDL_CONTROLLER_AXIS_RIGHTX, 0);
  Step(1);
  // A tenth of a 16:9 window's width in ten frames.
  EXPECT_GT(input.mousePosition[0], startX + 0.05f * static_cast<float>(EngineGlobals::windowWidth))
    << "the right stick moves the pointer";

  ASSERT_EQ(Count("Bullet"), 0);
  VirtualPads::Tilt(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
  Step(2);
  VirtualPads::Tilt(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  Step(1);
  EXPECT_GE(Count("Bullet"), 1) << "the right trigger fires";

  PressPadButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_EQ(guns->selectedMount, 1) << "the right shoulder steps to the rear port mount";
}

// A pad alone drives with its d-pad, so the weapons answered the second pad and the arrow keys alone: a player
// with one pad and no keyboard kept four machine guns for the whole game.
TEST_F(BoatScenario, APadAloneChoosesAndFitsAWeaponWithItsFaceButtons)
{
  auto* inventory = boat->GetComponent<GunnerInventory>();
  ASSERT_NE(inventory, nullptr);
  const std::vector<SDL_Joystick*> seats = PlugInPads(1);
  ASSERT_EQ(seats.size(), 1u) << SDL_GetError();
  SDL_Joystick* pad = seats[0];
  PressPadButton(pad, SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(inventory->weaponCursor, 1) << "Y steps right, to the flamethrower";
  PressPadButton(pad, SDL_CONTROLLER_BUTTON_Y);
  PressPadButton(pad, SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(inventory->weaponCursor, 1) << "X steps back";
  PressPadButton(pad, SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(inventory->choosingSlot, 1) << "A picks it";
  PressPadButton(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(inventory->slotWeapons[0], "flamethrower") << "A again fits it to the first slot";
  EXPECT_EQ(EnergyDistribution::selectedSystem, 0) << "the d-pad's systems are left alone";
}

// Both crew use their pad's d-pad at once: the driver choosing a system, the gunner a weapon. With the
// pads' presses latched together, the gunner's press the same way was lost while the driver held, and the
// driver's d-pad coming back to centre made the gunner's held press count again.
TEST_F(BoatScenario, TheDriversAndTheGunnersDpadPressesAreEachTheirOwn)
{
  auto* inventory = boat->GetComponent<GunnerInventory>();
  ASSERT_NE(inventory, nullptr);
  const std::vector<SDL_Joystick*> seats = PlugInPads(2);
  ASSERT_EQ(seats.size(), 2u) << SDL_GetError();
  const int system = EnergyDistribution::selectedSystem;
  const int weapon = inventory->weaponCursor;

  ASSERT_TRUE(VirtualPads::PushDpad(seats[0], SDL_HAT_RIGHT));
  Step(2);
  ASSERT_TRUE(VirtualPads::PushDpad(seats[1], SDL_HAT_RIGHT));
  Step(2);
  EXPECT_EQ(EnergyDistribution::selectedSystem, system + 1) << "the driver's press";
  EXPECT_EQ(inventory->weaponCursor, weapon + 1) << "the gunner's press, while the driver still holds";
  VirtualPads::PushDpad(seats[0], SDL_HAT_CENTERED);
  Step(2);
  EXPECT_EQ(inventory->weaponCursor, weapon + 1) << "the driver letting go is not another press of the gunner's";
  VirtualPads::PushDpad(seats[1], SDL_HAT_CENTERED);
  Step(1);
}

// The guns fire broadside: mount 0 covers port (+y), mount 2 (keypad 6) starboard.
struct Target
{
  const char* name;
  SDL_Scancode mountKey;
  glm::vec2 aim;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const Target& target, std::ostream* out)
{
  *out << target.name;
}

class BoatFiring : public BoatScenario, public testing::WithParamInterface<Target>
{
};

TEST_P(BoatFiring, BulletsFlyTowardTheMouseAndLeaveAnImpactWhereTheyHit)
{
  const Target target = GetParam();
  // The mount is chosen and the mouse placed before the trigger goes down, because the very first
  // frame already fires.
  Tap(target.mountKey);
  MouseAtWorld(target.aim);
  MouseButton(true);
  Step(1);

  Object* bullet = Find("Bullet");
  ASSERT_NE(bullet, nullptr) << "the first shot leaves on the first frame the trigger is held";
  const glm::vec2 velocity = bullet->GetComponent<Physics>()->velocity;
  // Measured from the bullet and not from the boat, since the gun sits off the boat's centre and
  // the bullet has already left it.
  const glm::vec2 toAim = target.aim - Planar(bullet->transform.position);
  // The dot product of two unit vectors is the cosine of the angle between them; the limit of 5°
  // is about 0.087 radians.
  const float angle = std::acos(glm::dot(glm::normalize(velocity), glm::normalize(toAim)));
  EXPECT_LT(angle, 5.0f * Pi / 180.0f) << "velocity (" << velocity.x << ", " << velocity.y << ")";
  EXPECT_TRUE(EngineGlobals::audioSystem->IsEventPlaying("event:/SFX/MachineGun"));

  bool impact = false;
  // Looks after each frame, so that an impact that lasts only a short time is not missed. One
  // further than 2 units from the aim point does not count, and the search goes on.
  for (int frame = 0; frame < 90 && !impact; ++frame)
  {
    Step(1);
    if (Object* made = Find("impact"))
      impact = glm::length(Planar(made->transform.position) - target.aim) < 2.0f;
  }
  MouseButton(false);
  EXPECT_TRUE(impact) << "no impact near (" << target.aim.x << ", " << target.aim.y << ")";
}

INSTANTIATE_TEST_SUITE_P(CrateAndRock, BoatFiring,
                         testing::Values(Target{"CrateToPort", SDL_SCANCODE_KP_4, {10.0f, -3.0f}},
                                         Target{"RockToStarboard", SDL_SCANCODE_KP_6, {10.0f, -20.0f}}),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

TEST_F(BoatScenario, BackingIntoAnEnemyCostsOneHitAndTheHealthGaugeShowsIt)
{
  auto* health = boat->GetComponent<CharacterHealth>();
  ASSERT_NE(health, nullptr);
  ASSERT_FLOAT_EQ(health->health, 42.0f);
  Key(SDL_SCANCODE_S, true);
  // Ends on the first frame that changes the health, or after 300 frames if the boat touches
  // nothing, in which case the check for 36 fails.
  for (int frame = 0; frame < 300 && health->health == 42.0f; ++frame)
    Step(1);
  Key(SDL_SCANCODE_S, false);
  // One more frame runs before the gauge is read. A second hit in it would take the health below
  // 36 and fail the test.
  Step(1);
  EXPECT_FLOAT_EQ(health->health, 36.0f);
  // 24 × 36 / 42 = 20.6: twenty lit pips.
  EXPECT_EQ(LitPips(health->healthPips, LitHealthPip), 20);
}

TEST_F(BoatScenario, EnergyIntoTheShieldRaisesItsCeilingAndThePipsFollow)
{
  auto* health = boat->GetComponent<CharacterHealth>();
  ASSERT_NE(health, nullptr);
  Tap(SDL_SCANCODE_3);
  Tap(SDL_SCANCODE_P);
  EXPECT_EQ(EnergyDistribution::energyLevels[EnergyDistribution::Shield], 1);
  EXPECT_EQ(EnergyDistribution::freeEnergy, 7);
  // The energy levels change at once, but the ceiling and the shield are read only after 60
  // frames, which gives the shield time to fill up to 6.
  Step(60);
  EXPECT_FLOAT_EQ(health->maxShield, 6.0f);
  EXPECT_FLOAT_EQ(health->shield, 6.0f);
  EXPECT_EQ(LitPips(health->shieldPips, LitShieldPip), 6);
}

// The machine gun's six shots a second: ten frames of a sixtieth of a second add up to a sixth short of it by
// a rounding error, and the gun waited an eleventh, firing five and a half a second.
TEST_F(BoatScenario, TheMachineGunFiresSixShotsASecondAtTheCommonFrameRates)
{
  const glm::vec3 start = boat->transform.position;
  MouseAtWorld({start.x, start.y - 8.0f});
  for (const int framesPerSecond : {60, 144, 30})
  {
    SCOPED_TRACE(framesPerSecond);
    const float dt = 1.0f / static_cast<float>(framesPerSecond);
    // The bullets of the last burst have gone (they live 1.2 s).
    Step(2 * framesPerSecond, dt);
    ASSERT_EQ(Count("Bullet"), 0);
    MouseButton(true);
    std::vector<int> shotFrames;
    for (int frame = 0, bullets = 0; frame < framesPerSecond; ++frame)
    {
      Step(1, dt);
      if (Count("Bullet") > bullets)
        shotFrames.push_back(frame);
      bullets = Count("Bullet");
    }
    MouseButton(false);
    ASSERT_EQ(shotFrames.size(), 6u) << "a second of the trigger held, the first shot at once";
    for (std::size_t shot = 1; shot < shotFrames.size(); ++shot)
      EXPECT_EQ(shotFrames[shot] - shotFrames[shot - 1], framesPerSecond / 6) << "before shot " << shot;
  }
}

TEST_F(BoatScenario, AMinuteOfFiringLeavesAsManySpritesAsTenSeconds)
{
  // Bullets, muzzle flashes and impacts come and go five times a second; each must take its sprite with it.
  constexpr float TenthOfASecond = 0.1f;
  MouseAtWorld({10.0f, -3.0f});
  MouseButton(true);
  // 100 frames of 0.1 s make ten seconds; the 500 below add fifty more, so the second count is
  // taken at one minute.
  Step(100, TenthOfASecond);
  const int afterTenSeconds = Sprite::LiveCount();
  Step(500, TenthOfASecond);
  const int afterAMinute = Sprite::LiveCount();
  MouseButton(false);
  EXPECT_GT(Count("impact") + Count("Bullet"), 0) << "the gun was firing at the crate";
  // The two counts may catch a different number of bullets, flashes and impacts in flight, hence
  // the margin of 4. A sprite left behind by each shot would exceed it many times over.
  EXPECT_LE(afterAMinute, afterTenSeconds + 4);
}

// The boat turned to head north on open water drives past a mine lying off its side: the hull is met where it
// is drawn, along its heading, not by the east-west box it was at the start, which set off a mine well clear
// of it. One lying nearer still goes off.
struct MineBesideCase
{
  const char* name;
  float offset;  // from the course, starboard
  bool goesOff;
};

void PrintTo(const MineBesideCase& c, std::ostream* out)
{
  *out << c.name;
}

// The boat alone on a wide stretch of water, land only round its edge.
class OpenWaterScenario : public BoatScenario
{
protected:
  std::string Range() const override { return "scenario/open_water.json"; }
};

class TurnedBoatScenario : public OpenWaterScenario, public testing::WithParamInterface<MineBesideCase>
{
};

TEST_P(TurnedBoatScenario, AMineBesideTheCourseGoesOffOnlyWhereTheHullReaches)
{
  FillSystem(SDL_SCANCODE_2);
  Key(SDL_SCANCODE_A, true);
  for (int frame = 0; frame < 300 && boat->transform.rotation < 1.45f; ++frame)
    Step(1);
  Key(SDL_SCANCODE_A, false);
  Step(90);
  const float heading = boat->transform.rotation;
  ASSERT_NEAR(heading, Pi / 2.0f, 0.15f) << "heading north";

  // Set-up only: a mine laid ahead, off the course.
  const glm::vec2 ahead(std::cos(heading), std::sin(heading));
  const glm::vec2 starboard(ahead.y, -ahead.x);
  const glm::vec2 at = Planar(boat->transform.position) + 8.0f * ahead + GetParam().offset * starboard;
  ASSERT_NE(MakeObject(LevelSpace()->state->objects, at.x, at.y, 0.0f, "mine"), nullptr);

  const float health = boat->GetComponent<CharacterHealth>()->health;
  Key(SDL_SCANCODE_W, true);
  Step(300);
  Key(SDL_SCANCODE_W, false);
  EXPECT_GT(glm::dot(Planar(boat->transform.position) - at, ahead), 3.0f) << "the boat is past the mine";
  EXPECT_EQ(Find("mine") == nullptr, GetParam().goesOff);
  EXPECT_EQ(boat->GetComponent<CharacterHealth>()->health < health, GetParam().goesOff);
}

INSTANTIATE_TEST_SUITE_P(
  OpenWater, TurnedBoatScenario,
  testing::Values(MineBesideCase{"ClearOfTheHull", 1.75f, false}, MineBesideCase{"UnderTheHull", 1.0f, true}),
  [](const testing::TestParamInfo<MineBesideCase>& info) { return std::string(info.param.name); });

// A mine going off beside the boat: its fireball was drawn under the boat's guns and shield, which stood out
// whole in the middle of it.
TEST_F(OpenWaterScenario, AMineGoingOffBesideTheBoatIsDrawnOverItsGuns)
{
  Tap(SDL_SCANCODE_3);
  Tap(SDL_SCANCODE_P);
  Step(30);
  // Set-up only: a mine laid against the port side.
  const glm::vec2 at = Planar(boat->transform.position) + glm::vec2(-0.2f, 1.0f);
  ASSERT_NE(MakeObject(LevelSpace()->state->objects, at.x, at.y, 0.0f, "mine"), nullptr);
  for (int frame = 0; frame < 30 && !Find("explosion"); ++frame)
    Step(1);
  ASSERT_NE(Find("explosion"), nullptr);
  Step(20);

  const glm::vec2 gun = Planar(boat->GetComponent<BoatShoot>()->guns[0]->transform.WorldPosition());
  ASSERT_LT(glm::distance(gun, Planar(Find("explosion")->transform.position)), 1.0f) << "the front port gun";
  const glm::vec2 share = WindowShare(gun);
  RenderPool::Render();
  std::array<unsigned char, 4> pixel{};
  glReadPixels(static_cast<int>(share.x * EngineGlobals::drawableWidth),
               static_cast<int>((1.0f - share.y) * EngineGlobals::drawableHeight), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
               pixel.data());
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The fireball is orange and red; the gun and the sea are blue-green.
  EXPECT_GT(pixel[0], pixel[1] + 30) << "at the gun: " << int(pixel[0]) << ", " << int(pixel[1]) << ", "
                                      << int(pixel[2]);
}

// At speed the gunner's marks were placed where the boat had been before its body moved it that frame, under a
// camera that had not yet followed it: the arc lines met a frame's travel behind their gun, and the muzzle's
// flash was left behind it as the boat sped on.
TEST_F(OpenWaterScenario, AtSpeedTheArcLinesMeetAtTheirGunAndTheFlashStaysAtTheMuzzle)
{
  FillSystem(SDL_SCANCODE_1);
  const BoatShoot& guns = *boat->GetComponent<BoatShoot>();
  Key(SDL_SCANCODE_W, true);
  MouseAtWorld(Planar(boat->transform.position) + glm::vec2(4.0f, 6.0f));
  Step(40);
  MouseButton(true);
  float widestGap = 0.0f;
  float flashFarthest = 0.0f;
  for (int frame = 0; frame < 30; ++frame)
  {
    Step(1);
    const glm::vec2 swivel = Planar(guns.swivels[guns.selectedMount]->transform.WorldPosition());
    for (Object* arc : guns.arcLines)
      widestGap = std::max(widestGap, glm::distance(Planar(arc->GetComponent<Line>()->start), swivel));
    Transform& gun = guns.guns[guns.selectedMount]->transform;
    float angle = 0.0f;
    for (const Transform* walk = &gun; walk; walk = walk->Parent())
      angle += walk->rotation;
    const glm::vec2 muzzle = Planar(gun.WorldPosition()) + glm::vec2(std::cos(angle), std::sin(angle));
    for (Object* object : LevelSpace()->state->objects.Objects())
      if (object->alive && object->name == "muzzleFlash")
        flashFarthest = std::max(flashFarthest, glm::distance(Planar(object->transform.position), muzzle));
  }
  MouseButton(false);
  Key(SDL_SCANCODE_W, false);
  ASSERT_GT(glm::length(boat->GetComponent<Physics>()->velocity), 15.0f) << "at speed";
  EXPECT_LT(widestGap, 1e-3f) << "the arc lines meet at the swivel";
  // The gun still turns a little under a flash's moment, as the boat speeds past the resting pointer.
  EXPECT_LT(flashFarthest, 0.2f) << "the flashes stay at the muzzle";
}

// Rammed once by an enemy boat coming bow first, the boat was drawn onto it and held there, hit every 0.3 s
// and sunk in two, whatever its throttle. Rammed now, it drives clear at full speed.
TEST_F(OpenWaterScenario, ABoatRammedByAnEnemyBoatDrivesClearOfIt)
{
  FillSystem(SDL_SCANCODE_1);
  // Set-up only: an enemy boat ten units north, which comes for the boat at once.
  const glm::vec2 north = Planar(boat->transform.position) + glm::vec2(0.0f, 10.0f);
  ASSERT_NE(MakeObject(LevelSpace()->state->objects, north.x, north.y, 0.0f, "enemyBoat"), nullptr);
  const CharacterHealth& health = *boat->GetComponent<CharacterHealth>();
  for (int frame = 0; frame < 600 && health.health == health.maxHealth; ++frame)
    Step(1);
  ASSERT_LT(health.health, health.maxHealth) << "the enemy boat never rammed";
  const glm::vec2 rammedAt = Planar(boat->transform.position);
  Key(SDL_SCANCODE_W, true);
  Step(60);
  Key(SDL_SCANCODE_W, false);
  EXPECT_GT(glm::distance(Planar(boat->transform.position), rammedAt), 8.0f) << "a second at full throttle";
  EXPECT_GE(health.health, health.maxHealth - 12.0f) << "a hit or two, not held and hit";
}
