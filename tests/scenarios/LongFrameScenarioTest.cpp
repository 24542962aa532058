#include "scenarios/ScenarioFixture.h"

#include "graphics/TileMap.h"
#include "physics/Physics.h"

#include <cmath>

// The boat at full speed (four units in propulsion, about 24 units a second) along Level2's north shore: in
// the tenth of a second the loop allows a frame after a stall (a dragged window, a hiccup) it made 2.4 units
// in one step, past the middle of a tile, and the collision pass pushed it out on the far side of a dock or
// of the shore, and on off the map.
struct LongFrameCase
{
  const char* name;
  glm::vec2 start;
  float heading;
  int framesBefore;  // of a sixtieth of a second, held full ahead
  float longFrame;
  float stopsBeyond;  // the boat's x must stay above it (east of a dock) or, with `ashore`, its y below it
  bool ashore;
};

void PrintTo(const LongFrameCase& c, std::ostream* out)
{
  *out << c.name;
}

class LongFrameScenario : public ScenarioFixture, public testing::WithParamInterface<LongFrameCase>
{
protected:
  void SetUp() override
  {
    ScenarioFixture::SetUp();
    if (IsSkipped())
      return;
    level = SpaceManager::PushBack("Resources/levels/Level2.lvl", CameraHeight);
    Step(1);
    for (TileMap* map : LevelSpace()->state->tileMaps)
      if (map->collides)
        land = map;
    ASSERT_NE(land, nullptr);
    boat = Find("Player");
    ASSERT_NE(boat, nullptr);
    FillSystem(SDL_SCANCODE_1);
    ASSERT_EQ(EnergyDistribution::energyLevels[0], 4) << "full propulsion";
  }

  void TearDown() override
  {
    Key(SDL_SCANCODE_W, false);
    ScenarioFixture::TearDown();
  }

  bool CentreInLand() const
  {
    const glm::vec3 at = boat->transform.position;
    const float size = land->tileSize;
    return land->IsSolid(static_cast<int>(std::floor((size / 2 - (at.y - land->y)) / size)),
                         static_cast<int>(std::floor((size / 2 + (at.x - land->x)) / size)));
  }

  const TileMap* land = nullptr;
  Object* boat = nullptr;
};

TEST_P(LongFrameScenario, AtFullSpeedOneLongFrameLeavesTheBoatOnTheWater)
{
  const LongFrameCase& c = GetParam();
  // Set-up only: the boat at rest on open water, its bow as the case gives.
  boat->transform.SetPosition(glm::vec3(c.start, 0.0f));
  boat->transform.SetRotation(c.heading);
  boat->GetComponent<Physics>()->velocity = glm::vec2(0.0f);

  Key(SDL_SCANCODE_W, true);
  Step(c.framesBefore);
  Step(1, c.longFrame);
  int framesInLand = 0;
  for (int frame = 0; frame < 220; ++frame)
  {
    Step(1);
    framesInLand += CentreInLand() ? 1 : 0;
  }
  EXPECT_EQ(framesInLand, 0) << "frames with the boat's centre inside land";
  const glm::vec3 at = boat->transform.position;
  if (c.ashore)
    EXPECT_LT(at.y, c.stopsBeyond) << "the boat stays south of the shore, whose water line is y = -5";
  else
    EXPECT_GT(at.x, c.stopsBeyond) << "the boat stays east of the dock";
}

// East of the short dock at (36, -10), bow west-north-west along the north shore; and on open water south of
// that shore (its sand is three tiles deep, from the map's top edge at y = 1 to y = -5), bow north-north-west.
// Each also at the steady frame, which the dock and the shore have always stopped.
INSTANTIATE_TEST_SUITE_P(
  Level2, LongFrameScenario,
  testing::Values(LongFrameCase{"IntoTheDock", {50.0f, -14.0f}, 2.8f, 72, 0.1f, 37.0f, false},
                  LongFrameCase{"IntoTheDockSteady", {50.0f, -14.0f}, 2.8f, 72, 1.0f / 60.0f, 37.0f, false},
                  LongFrameCase{"IntoTheShore", {62.0f, -17.0f}, 1.85f, 68, 0.1f, -5.0f, true},
                  LongFrameCase{"IntoTheShoreSteady", {62.0f, -17.0f}, 1.85f, 68, 1.0f / 60.0f, -5.0f, true}),
  [](const testing::TestParamInfo<LongFrameCase>& info) { return std::string(info.param.name); });
