/*
 * Checks how an enemy boat finds the player, engages, chases, turns and is knocked back, and how
 * the shared count of engaged enemies follows. Some tests run whole frames; those that need the
 * exact pull or turn set engaged by hand and call Update alone, so that they can read its result
 * before physics acts on it. The player is made before the boat where the boat must react at once,
 * because a frame spent finding the player does nothing else.
 */
#include "enemies/EnemyFixture.h"

#include "core/EngineGlobals.h"
#include "enemies/Enemy.h"
#include "physics/Physics.h"

#include <cmath>
#include <vector>

namespace
{
class EnemyTest : public EnemyFixture
{
protected:
  Object* Boat(float x, float y) { return Archetype("enemyBoat", x, y); }

  static Enemy& Brain(Object* boat) { return *boat->GetComponent<Enemy>(); }
  // Hides the fixture's Body, which makes an object: in these tests Body reads the physics of a
  // boat that is already there.
  static Physics& Body(Object* boat) { return *boat->GetComponent<Physics>(); }
};

struct Placement
{
  const char* name;
  float x;
  float y;
  bool engages;
};

class EnemyNoticeTest : public EnemyTest, public testing::WithParamInterface<Placement>
{
};
}

// The range includes its edge and is measured straight to the player, not per axis: (-9, 12) is
// exactly 15 away and engages, while (-9, 12.01) is about 15.008 away and does not.
TEST_P(EnemyNoticeTest, AnEnemyNoticesThePlayerWithinFifteenUnits)
{
  const Placement placement = GetParam();
  Player(0.0f, 0.0f);
  Object* boat = Boat(placement.x, placement.y);
  QuietFrame(0.1f);
  EXPECT_EQ(Brain(boat).engaged, placement.engages);
  EXPECT_EQ(EngagedEnemies::count, placement.engages ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ranges, EnemyNoticeTest,
                         testing::Values(Placement{"AheadAtFifteen", 15.0f, 0.0f, true},
                                         Placement{"AheadBeyond", 15.01f, 0.0f, false},
                                         Placement{"AslantAtFifteen", -9.0f, 12.0f, true},
                                         Placement{"AslantBeyond", -9.0f, 12.01f, false}),
                         [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// The player stands 3 units off, well in range, so only the order of the steps delays the boat:
// one frame without a target, one that sets it, and one that engages.
TEST_F(EnemyTest, APlayerThatAppearsLaterIsFoundFirstAndNoticedTheFrameAfter)
{
  Object* boat = Boat(3.0f, 0.0f);
  QuietFrame(0.1f);
  EXPECT_EQ(Brain(boat).target, nullptr);
  Object* player = Player(0.0f, 0.0f);
  QuietFrame(0.1f);
  EXPECT_EQ(Brain(boat).target, player);
  EXPECT_FALSE(Brain(boat).engaged) << "the frame that finds the player does nothing else";
  QuietFrame(0.1f);
  EXPECT_TRUE(Brain(boat).engaged);
}

// At 100 units the boat can not notice the player by distance, so the damage alone engages it. The
// second hit finds it engaged already and must not raise the count again.
TEST_F(EnemyTest, DamageFromAfarEngagesAnIdleEnemyAndCountsItOnce)
{
  Player(0.0f, 0.0f);
  Object* boat = Boat(100.0f, 0.0f);
  Object* shot = Dealer("PlayerBullet");
  QuietFrame(0.1f);
  ASSERT_FALSE(Brain(boat).engaged);
  Hurt(*boat, *shot, 1);
  Hurt(*boat, *shot, 1);
  EXPECT_TRUE(Brain(boat).engaged);
  EXPECT_EQ(EngagedEnemies::count, 1);
  QuietFrame(0.1f);
  EXPECT_EQ(EngagedEnemies::count, 1) << "an engaged enemy is not noticed again";
}

// At 5 units the near boat is counted and at 50 the far one is not. Each Destroy is followed by a
// frame, so that the boat has really gone before the count is read.
TEST_F(EnemyTest, TheCountFallsWhenAnEngagedEnemyGoesAndNotForAnIdleOne)
{
  Player(0.0f, 0.0f);
  Object* near = Boat(5.0f, 0.0f);
  Object* far = Boat(50.0f, 0.0f);
  QuietFrame(0.1f);
  ASSERT_EQ(EngagedEnemies::count, 1);
  Objects().Destroy(far);
  QuietFrame(0.1f);
  EXPECT_EQ(EngagedEnemies::count, 1);
  Objects().Destroy(near);
  QuietFrame(0.1f);
  EXPECT_EQ(EngagedEnemies::count, 0);
}

struct Hit
{
  const char* name;
  // An empty group makes a dealer with no collider, so the boat must cope with a contact whose
  // other side has none.
  const char* dealerGroup;
  bool pushed;
};

class EnemyKnockBackTest : public EnemyTest, public testing::WithParamInterface<Hit>
{
};

// No frame runs between the hit and the checks, so the hit itself has to change the velocity. With
// the normal (0.6, -0.8) a push gives 700 / 60 = 11.67 units a second along it, which is (7,
// -9.33). A flame gives no push, yet it engages the boat like the other dealers.
TEST_P(EnemyKnockBackTest, AHitPushesAlongTheContactNormalUnlessItBurns)
{
  const Hit hit = GetParam();
  Object* boat = Boat(100.0f, 0.0f);
  Object* dealer = Dealer(hit.dealerGroup);
  const glm::vec2 normal(0.6f, -0.8f);
  Hurt(*boat, *dealer, 1, normal);
  // The speed a push of 700 units/s² gives in one frame at 60 frames a second, whatever the frame rate.
  const glm::vec2 expected = hit.pushed ? 700.0f / 60.0f * normal : glm::vec2(0.0f);
  EXPECT_NEAR(Body(boat).velocity.x, expected.x, 1e-4f);
  EXPECT_NEAR(Body(boat).velocity.y, expected.y, 1e-4f);
  EXPECT_TRUE(Brain(boat).engaged);
}

INSTANTIATE_TEST_SUITE_P(Dealers, EnemyKnockBackTest,
                         testing::Values(Hit{"Flame", "Flame", false}, Hit{"Bullet", "PlayerBullet", true},
                                         Hit{"AnyOtherGroup", "Default Group", true},
                                         Hit{"DealerWithoutCollider", "", true}),
                         [](const testing::TestParamInfo<Hit>& info) { return std::string(info.param.name); });

// A push that were scaled by the length of the frame would carry a boat much less far at 400
// frames a second than at 60. There is no player here, so no chase adds to the distance.
TEST_F(EnemyTest, AHitKnocksAnEnemyAsFarAtFourHundredFramesASecondAsAtSixty)
{
  std::vector<float> distances;
  for (const float dt : {1.0f / 60.0f, 1.0f / 400.0f})
  {
    // The second boat starts 50 units above the first, which is still in the space, so that the
    // two do not meet.
    Object* boat = Boat(0.0f, 50.0f * static_cast<float>(distances.size()));
    const float start = boat->transform.position.x;
    Hurt(*boat, *Dealer("PlayerBullet"), 1, {1.0f, 0.0f});
    // Half a second either way: 30 frames at 60 a second, 200 at 400. Rounding keeps a quotient
    // that falls just under a whole number from losing a frame.
    for (long frame = std::lround(0.5f / dt); frame > 0; --frame)
      QuietFrame(dt);
    distances.push_back(boat->transform.position.x - start);
  }
  // Without this, two boats that both stood still would pass the comparison below.
  EXPECT_GT(distances[0], 4.0f);
  EXPECT_NEAR(distances[1], distances[0], 0.03f * distances[0]);
}

struct Chase
{
  const char* name;
  glm::vec2 enemy;
  glm::vec2 pull;
};

class EnemyChaseTest : public EnemyTest, public testing::WithParamInterface<Chase>
{
};

// From (3, 4) the player is 5 units away, so a pull of 5 toward it is (-3, -4), and from 30 units
// off the pull is no stronger. On top of the player there is no direction to normalize, and the
// pull must be zero and not NaN.
TEST_P(EnemyChaseTest, AnEngagedEnemyIsPulledTowardThePlayerAtFiveUnitsPerSecondSquared)
{
  const Chase chase = GetParam();
  Player(0.0f, 0.0f);
  Object* boat = Boat(chase.enemy.x, chase.enemy.y);
  Brain(boat).engaged = true;
  Brain(boat).Update();
  // Read before a frame runs, while the force still holds just what Update put there.
  const glm::vec2 acceleration = Body(boat).force / Body(boat).mass;
  EXPECT_FALSE(std::isnan(acceleration.x) || std::isnan(acceleration.y));
  EXPECT_NEAR(acceleration.x, chase.pull.x, 1e-5f);
  EXPECT_NEAR(acceleration.y, chase.pull.y, 1e-5f);
  QuietFrame(0.1f);
  const glm::vec3 moved = boat->transform.position;
  EXPECT_FALSE(std::isnan(moved.x) || std::isnan(moved.y));
}

INSTANTIATE_TEST_SUITE_P(Directions, EnemyChaseTest,
                         testing::Values(Chase{"Aslant", {3.0f, 4.0f}, {-3.0f, -4.0f}},
                                         Chase{"FarOff", {0.0f, -30.0f}, {0.0f, 5.0f}},
                                         Chase{"OnThePlayer", {0.0f, 0.0f}, {0.0f, 0.0f}}),
                         [](const testing::TestParamInfo<Chase>& info) { return std::string(info.param.name); });

struct Turn
{
  const char* name;
  bool engaged;
  glm::vec2 enemy;
  float startRotation;
  float rotation; // after one update of 0.1 s, the player at the origin
};

class EnemyTurnTest : public EnemyTest, public testing::WithParamInterface<Turn>
{
};

// In 0.1 s the bow may turn 0.2 radians. From 0 toward -1.571 it gets to -0.2; from -1.5 only
// 0.071 is left, so it stops on the heading without passing it. From 3 the short way leads over π,
// and the result stays 3.2 and is not wrapped to a negative angle.
TEST_P(EnemyTurnTest, AnEngagedEnemyTurnsItsBowTowardThePlayerAtTwoRadiansPerSecond)
{
  const Turn turn = GetParam();
  Player(0.0f, 0.0f);
  Object* boat = Boat(turn.enemy.x, turn.enemy.y);
  boat->transform.SetRotation(turn.startRotation);
  // The idle case stands 20 units away, out of notice range, so Update does not engage the boat
  // and turn it after all.
  Brain(boat).engaged = turn.engaged;
  // Update is called without a frame, so the time step it turns by is set here.
  EngineGlobals::dt = 0.1f;
  Brain(boat).Update();
  EXPECT_NEAR(boat->transform.rotation, turn.rotation, 1e-4f);
}

// The player straight below is at -π/2; from (5, 0.8) it lies at -2.983, 0.3 past π from a bow at 3.
INSTANTIATE_TEST_SUITE_P(Turns, EnemyTurnTest,
                         testing::Values(Turn{"ByNoMoreThanTheRate", true, {0.0f, 5.0f}, 0.0f, -0.2f},
                                         Turn{"OntoTheHeadingWhenItIsCloser", true, {0.0f, 5.0f}, -1.5f, -1.5707963f},
                                         Turn{"TheShortWayAcrossAHalfTurn", true, {5.0f, 0.8f}, 3.0f, 3.2f},
                                         Turn{"NotWhileIdle", false, {0.0f, 20.0f}, 0.5f, 0.5f},
                                         Turn{"NotOnThePlayer", true, {0.0f, 0.0f}, 1.0f, 1.0f}),
                         [](const testing::TestParamInfo<Turn>& info) { return std::string(info.param.name); });
