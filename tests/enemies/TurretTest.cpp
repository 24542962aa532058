/*
 * Times a turret against a marker player in steps of a sixteenth of a second. In range the turret
 * turns toward the player and gathers charge, shown by its tint; once the charge exceeds one over
 * the fire rate and there is a direction to shoot in, a shot leaves and the charge starts over.
 * The player must exist before the turret starts, so the tests make the marker first, except the
 * one that checks its absence.
 */
#include "enemies/EnemyFixture.h"

#include "enemies/Turret.h"
#include "graphics/Sprite.h"
#include "physics/Physics.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float Pi = 3.14159265f;
// A power of two, so that the charge adds up exactly.
constexpr float Tick = 1.0f / 16.0f;

class TurretTest : public EnemyFixture
{
protected:
  // A turret at the origin that charges for half a second; the player is a plain marker so that the shots
  // fly on and can be counted.
  Object* Turret(float fireRate = 2.0f)
  {
    return Make("turret", R"({"Sprite": {"texture": "Resources/Visual/Enemies/turretBarrel.png"},
      "Turret": {"activationRange": 14, "bulletSpeed": 9, "fireRate": )" +
                            std::to_string(fireRate) + "}}");
  }

  Object* Marker(float x, float y) { return Make("Player", "{}", x, y); }

  // The leading :: is needed because the Turret method above hides the class of that name.
  static ::Turret& Gun(Object* turret) { return *turret->GetComponent<::Turret>(); }

  std::size_t Shots() { return Named("turretBullet").size(); }
};

struct Aim
{
  const char* name;
  glm::vec2 player;
  float rotation;
};

class TurretAimTest : public TurretTest, public testing::WithParamInterface<Aim>
{
};
}

TEST_F(TurretTest, AtFireRateTwoTheFirstShotLeavesAfterHalfASecondAsTheTintClimbsToRed)
{
  Marker(3.0f, 4.0f);
  Object* turret = Turret();
  std::vector<int> shotFrames;
  for (int frame = 1; frame <= 27; ++frame)
  {
    const std::size_t before = Shots();
    QuietFrame(Tick);
    if (Shots() > before)
      shotFrames.push_back(frame);
    if (frame <= 8)
    {
      const glm::vec4 tint = turret->GetSprite()->color;
      // Red is the share of the interval charged so far: a sixteenth over a half adds one eighth
      // per frame.
      EXPECT_FLOAT_EQ(tint.r, frame / 8.0f) << "frame " << frame;
      EXPECT_FLOAT_EQ(tint.g, 0.3f);
      EXPECT_FLOAT_EQ(tint.b, 0.3f);
      EXPECT_FLOAT_EQ(tint.a, 1.0f);
    }
  }
  // Exactly half a second is not yet more than the interval: the shot leaves on the ninth frame.
  EXPECT_EQ(shotFrames, (std::vector<int>{9, 18, 27}));
}

TEST_F(TurretTest, AShotLeavesTwoAndAHalfUnitsOutTowardThePlayerAtTheBulletSpeed)
{
  Marker(3.0f, 4.0f);
  Object* turret = Turret();
  // Raised to 1 so that the shot's depth shows an offset too: it leaves at 3.5, which is 2.5 above
  // the turret.
  turret->transform.SetPosition(glm::vec3(0.0f, 0.0f, 1.0f));
  StartSound(R"({"events": {"event:/Test/other": {"bus": "bus:/SFX", "layers": [{"file": "both.wav"}]}}})");
  CaptureStdout output;
  for (int frame = 0; frame < 9; ++frame)
    Frame(Tick);
  const std::vector<Object*> shots = Named("turretBullet");
  ASSERT_EQ(shots.size(), 1u);
  const Physics& flight = *shots.front()->GetComponent<Physics>();
  const glm::vec2 velocity = flight.velocity;
  // The shot has already had its first frame of flight.
  const glm::vec3 launched = shots.front()->transform.position - glm::vec3(velocity * Tick, 0.0f);
  // The direction to (3, 4) is (0.6, 0.8), and 2.5 times that gives (1.5, 2).
  EXPECT_NEAR(launched.x, 1.5f, 1e-4f);
  EXPECT_NEAR(launched.y, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(launched.z, 3.5f);
  // Nine units a second along (0.6, 0.8), less one frame of the water's drag.
  const float dragged = 1.0f - flight.drag * Tick;
  EXPECT_NEAR(velocity.x, 9.0f * 0.6f * dragged, 1e-4f);
  EXPECT_NEAR(velocity.y, 9.0f * 0.8f * dragged, 1e-4f);
  EXPECT_EQ(Occurrences(output.Text(), "unknown event \"event:/SFX/TurretFire\""), 1u);
}

TEST_F(TurretTest, LeavingTheRangeClearsTheChargeAndTheTint)
{
  Object* player = Marker(13.0f, 0.0f);
  Object* turret = Turret();
  for (int frame = 0; frame < 6; ++frame)
    QuietFrame(Tick);
  ASSERT_GT(Gun(turret).chargeTime, 0.0f);
  player->transform.SetPosition(glm::vec3(14.0f, 0.0f, 0.0f));
  QuietFrame(Tick);
  EXPECT_EQ(Gun(turret).chargeTime, 0.0f) << "the range is open at its end";
  EXPECT_EQ(turret->GetSprite()->color, glm::vec4(1.0f));
  player->transform.SetPosition(glm::vec3(13.0f, 0.0f, 0.0f));
  // Eight frames make exactly half a second, not enough for a shot. Had the 0.375 s of the six
  // earlier frames been kept, the third frame here would have fired.
  for (int frame = 0; frame < 8; ++frame)
    QuietFrame(Tick);
  EXPECT_EQ(Shots(), 0u) << "back in range, the charge starts from nothing";
  QuietFrame(Tick);
  EXPECT_EQ(Shots(), 1u);
}

TEST_F(TurretTest, WithThePlayerRightOnItTheTurretHoldsItsFireAndStaysAtRotationZero)
{
  Object* player = Marker(0.0f, 0.0f);
  Object* turret = Turret();
  // Turned first, so that the rotation of 0 below is something the turret has set.
  turret->transform.SetRotation(1.0f);
  // Twenty frames are 1.25 s, well over the interval, so the charge is ready and only the
  // direction is missing.
  for (int frame = 0; frame < 20; ++frame)
    QuietFrame(Tick);
  EXPECT_EQ(Shots(), 0u);
  EXPECT_EQ(turret->transform.rotation, 0.0f);
  EXPECT_FALSE(std::isnan(turret->GetSprite()->color.r));
  player->transform.SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
  QuietFrame(Tick);
  EXPECT_EQ(Shots(), 1u) << "the charged shot goes as soon as there is a direction";
  EXPECT_FALSE(std::isnan(Named("turretBullet").front()->transform.position.x));
}

TEST_F(TurretTest, AtFireRateZeroTheTurretTracksButNeverFires)
{
  Marker(0.0f, 5.0f);
  Object* turret = Turret(0.0f);
  // Forty frames are 2.5 s, in which a turret at rate two would fire four times.
  for (int frame = 0; frame < 40; ++frame)
    QuietFrame(Tick);
  EXPECT_EQ(Shots(), 0u);
  EXPECT_FLOAT_EQ(turret->transform.rotation, Pi / 2.0f);
  // The tint has been set, since red is 0 and not the 1 of a white sprite, but no charge shows in
  // it.
  EXPECT_EQ(turret->GetSprite()->color.r, 0.0f);
}

TEST_F(TurretTest, AnUnturningBaseIsMadeUnderThePlacedTurret)
{
  // Off to the upper left, so that the head must turn while the base keeps rotation 0.
  Marker(-5.0f, 1.0f);
  Object* turret = Archetype("turret", 4.0f, -2.0f, 1.0f);
  QuietFrame(Tick);
  const std::vector<Object*> bases = Named("turretBase");
  ASSERT_EQ(bases.size(), 1u);
  const glm::vec3 base = bases.front()->transform.WorldPosition();
  EXPECT_FLOAT_EQ(base.x, 4.0f);
  EXPECT_FLOAT_EQ(base.y, -2.0f);
  EXPECT_LT(base.z, 1.0f) << "drawn under the head";
  EXPECT_GT(base.z, 0.8f);
  EXPECT_NE(turret->transform.rotation, 0.0f);
  EXPECT_EQ(bases.front()->transform.rotation, 0.0f);
}

TEST_F(TurretTest, WithoutAPlayerAtStartTheTurretNeverWakes)
{
  // The turret looks for its player when it is made, so the marker that follows is not found.
  Object* turret = Turret();
  Marker(0.0f, 5.0f);
  for (int frame = 0; frame < 20; ++frame)
    QuietFrame(Tick);
  EXPECT_EQ(Gun(turret).target, nullptr);
  EXPECT_EQ(Shots(), 0u);
}

TEST_P(TurretAimTest, TheHeadTurnsTowardThePlayer)
{
  const Aim aim = GetParam();
  Marker(aim.player.x, aim.player.y);
  Object* turret = Turret();
  QuietFrame(Tick);
  EXPECT_NEAR(turret->transform.rotation, aim.rotation, 1e-5f);
}

// The angle is the arc cosine of x over the distance, signed by y: (-3, -4) gives -acos(-0.6),
// about -2.21. With y at 0 there is no sign to take, so straight left gives 0 and not Pi.
INSTANTIATE_TEST_SUITE_P(Bearings, TurretAimTest,
                         testing::Values(Aim{"Right", {5.0f, 0.0f}, 0.0f},
                                         Aim{"LeftCountsAsNoTurnAtAll", {-5.0f, 0.0f}, 0.0f},
                                         Aim{"Above", {0.0f, 5.0f}, Pi / 2.0f}, Aim{"Below", {0.0f, -5.0f}, -Pi / 2.0f},
                                         Aim{"UpperRight", {3.0f, 4.0f}, std::acos(0.6f)},
                                         Aim{"LowerLeft", {-3.0f, -4.0f}, -std::acos(-0.6f)}),
                         [](const testing::TestParamInfo<Aim>& info) { return std::string(info.param.name); });
