#include "enemies/EnemyFixture.h"

#include "enemies/EnemyHealth.h"
#include "physics/Physics.h"

namespace
{
struct Toucher
{
  const char* name;
  const char* group;
  int framesToBlowUp; // 0: never
};

class MineTest : public EnemyFixture, public testing::WithParamInterface<Toucher>
{
};
}

TEST_P(MineTest, EachFrameOfThePlayersTouchCostsTheMineOnePoint)
{
  const Toucher toucher = GetParam();
  // Made first, so the toucher's collider meets the mine's once per pass.
  Object* touching = Body(toucher.name, toucher.group, 0.3f, 0.0f);
  // Drifting, so the collision pass keeps testing the pair.
  touching->GetComponent<Physics>()->velocity = glm::vec2(0.0f, 0.001f);
  Object* mine = Archetype("mine", 0.0f, 0.0f);
  mine->GetComponent<EnemyHealth>()->health = 3;
  QuietFrame(0.1f); // the first pass finds the touch; the mine reads it from the next frame on
  int frames = 0;
  while (Named("explosion").empty() && frames < 10)
  {
    QuietFrame(0.1f);
    ++frames;
  }
  EXPECT_EQ(Named("explosion").empty() ? 0 : frames, toucher.framesToBlowUp);
  EXPECT_EQ(Exists(mine), toucher.framesToBlowUp == 0);
}

INSTANTIATE_TEST_SUITE_P(Touchers, MineTest,
                         testing::Values(Toucher{"Player", "Player", 3}, Toucher{"crate", "Default Group", 0}),
                         [](const testing::TestParamInfo<Toucher>& info) { return std::string(info.param.name); });
