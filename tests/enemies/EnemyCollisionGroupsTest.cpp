/*
 * Looks up pairs of collision groups by name and compares the cell found with the one expected.
 * Each row of the list at the end becomes a Pair, and the one test body runs once per row, so a
 * new rule needs only a new row.
 */
#include "enemies/EnemyFixture.h"

namespace
{
struct Pair
{
  const char* name;
  const char* first;
  const char* second;
  std::int32_t cell;
};

class EnemyCollisionGroupsTest : public EnemyFixture, public testing::WithParamInterface<Pair>
{
};
}

// The game's table decides who can hurt whom; these are the pairings the enemies rely on.
TEST_P(EnemyCollisionGroupsTest, TheGameTablePairsTheGroupsOfCombat)
{
  const Pair pair = GetParam();
  EXPECT_EQ(CollisionCell(pair.first, pair.second), pair.cell);
  // The order of the two names must not matter, so the swapped lookup has to give the same cell;
  // for "Enemy" with "Enemy" both lookups are the same.
  EXPECT_EQ(CollisionCell(pair.second, pair.first), pair.cell);
}

// The row's name becomes the end of the test's name, so it must be unique here and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
  Pairs, EnemyCollisionGroupsTest,
  testing::Values(Pair{"EnemyShotsHitTheBoat", "EnemyBullet", "Player", CollisionTable::Detect},
                  Pair{"EnemyShotsHitWallsAndCrates", "EnemyBullet", "Default Group", CollisionTable::Detect},
                  Pair{"EnemyShotsPassOverEnemies", "EnemyBullet", "Enemy", CollisionTable::Ignore},
                  Pair{"EnemyShotsPassOverEachOther", "EnemyBullet", "EnemyBullet", CollisionTable::Ignore},
                  Pair{"EnemyShotsPassOverHealthKits", "EnemyBullet", "healthKit", CollisionTable::Ignore},
                  Pair{"TheBoatsShotsHitEnemies", "PlayerBullet", "Enemy", CollisionTable::Detect},
                  Pair{"FlamesBurnEnemies", "Flame", "Enemy", CollisionTable::Detect},
                  Pair{"EnemiesBumpTheBoat", "Enemy", "Player", CollisionTable::Resolve},
                  Pair{"EnemiesBumpEachOther", "Enemy", "Enemy", CollisionTable::Resolve},
                  Pair{"HealthKitsAreTouchedByTheBoat", "healthKit", "Player", CollisionTable::Detect},
                  Pair{"HealthKitsIgnoreEnemies", "healthKit", "Enemy", CollisionTable::Ignore}),
  [](const testing::TestParamInfo<Pair>& info) { return std::string(info.param.name); });
