/*
 * Checks how hit points fall and what a death brings, by sending damage through Hurt and then
 * reading the component, the tally of deaths and the space. A listener on the target adds an entry
 * to the tally for each announcement, so a death told twice would show as two. The tests keep two
 * stages of dying apart: the hit itself ends the target's being alive, and the sweep in the next
 * frame takes the object out of the space.
 */
#include "enemies/EnemyFixture.h"

#include "enemies/EnemyHealth.h"
#include "support/CaseNames.h"

#include <vector>

namespace
{
// An object with nothing but hit points, and a tally of the deaths it is told about.
class EnemyHealthTest : public EnemyFixture
{
protected:
  Object* Target(int health)
  {
    Object* target = Make("target", R"({"EnemyHealth": {"health": )" + std::to_string(health) + "}}");
    target->AddListener(EnemyDeadEvent, [this](Event* event) { deaths.push_back(event->name); });
    return target;
  }

  std::vector<std::string> deaths;
};

struct Hits
{
  const char* name;
  int health;
  std::vector<int> damage;
  // Not held at zero: a hit of 6 on 2 points leaves -4.
  int left;
  bool dies;
};

class EnemyHealthHitsTest : public EnemyHealthTest, public testing::WithParamInterface<Hits>
{
};
}

// The tally and the alive mark are read before any frame runs, so the hit alone must have set
// them. Zero counts as dead: 8 - 3 - 5 = 0 kills, while 8 - 3 - 4 = 1 does not.
TEST_P(EnemyHealthHitsTest, DamageComesOffTheHealthAndNothingLeftIsDeath)
{
  const Hits hits = GetParam();
  Object* target = Target(hits.health);
  Object* shot = Dealer("PlayerBullet");
  for (int damage : hits.damage)
    Hurt(*target, *shot, damage);
  EXPECT_EQ(target->GetComponent<EnemyHealth>()->health, hits.left);
  EXPECT_EQ(deaths, hits.dies ? std::vector<std::string>{"EnemyDead"} : std::vector<std::string>{});
  EXPECT_EQ(target->alive, !hits.dies);
  QuietFrame(0.1f);
  EXPECT_EQ(Exists(target), !hits.dies);
}

INSTANTIATE_TEST_SUITE_P(Tallies, EnemyHealthHitsTest,
                         testing::Values(Hits{"OnePointLeft", 8, {3, 4}, 1, false},
                                         Hits{"ExactlyNothingLeft", 8, {3, 5}, 0, true},
                                         Hits{"Overkill", 2, {6}, -4, true},
                                         Hits{"NoHealthGivenFallsToTheFirstHit", 0, {1}, -1, true}),
                         [](const testing::TestParamInfo<Hits>& info) { return std::string(info.param.name); });

TEST_F(EnemyHealthTest, ADescriptionWithoutHealthDiesAtTheFirstHit)
{
  Object* target = Make("target", R"({"EnemyHealth": {}})");
  Hurt(*target, *Dealer("PlayerBullet"), 1);
  EXPECT_FALSE(target->alive);
}

// Every kind of enemy ends the same way, however many killing shots land before the sweep.
class EnemyDeathTest : public EnemyHealthTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(EnemyDeathTest, TwoKillingHitsInOneFrameMakeOneDeathOneExplosionAndOneSound)
{
  // About 37 units from the enemy, well outside the 15 at which an enemy boat notices the player,
  // so the frame before the hits does not pull the boat off its spot.
  Player(40.0f, 0.0f);
  Object* enemy = Archetype(GetParam(), 3.0f, -2.0f, 0.5f);
  enemy->AddListener(EnemyDeadEvent, [this](Event* event) { deaths.push_back(event->name); });
  QuietFrame(0.1f);
  ASSERT_TRUE(Named("explosion").empty());
  // This bank has no explosion event, so each attempt to play it prints an "unknown event" line
  // that can be counted below.
  StartSound(R"({"events": {"event:/Test/other": {"bus": "bus:/SFX", "layers": [{"file": "both.wav"}]}}})");
  Object* shot = Dealer("PlayerBullet");
  CaptureStdout output;
  // No frame runs between the two hits, so the second strikes an enemy that is already dead but
  // still in the space.
  Hurt(*enemy, *shot, 100);
  Hurt(*enemy, *shot, 100);
  Frame(0.1f);
  EXPECT_EQ(deaths.size(), 1u);
  const std::vector<Object*> explosions = Named("explosion");
  ASSERT_EQ(explosions.size(), 1u);
  // Where the enemy was, half a unit nearer: over what stands beside it.
  EXPECT_EQ(explosions.front()->transform.position, glm::vec3(3.0f, -2.0f, 1.0f));
  EXPECT_EQ(Occurrences(output.Text(), "unknown event \"event:/SFX/enemyexplosion\""), 1u);
  EXPECT_FALSE(Exists(enemy));
  EXPECT_TRUE(Named("turretBase").empty()) << "a turret takes its base with it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyDeathTest, testing::Values("enemyBoat", "mine", "turret"),
  CaseNames());
