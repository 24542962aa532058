#include "scenarios/ScenarioFixture.h"

#include "physics/Collider.h"

#include <algorithm>

namespace
{
constexpr float Quarter = 3.14159265f / 4.0f;
// The bay's shore: land above y = -3 and right of x = 23 (tools/levels/make_scenarios.py).
constexpr float ShoreTop = -3.0f;
constexpr float ShoreSide = 23.0f;
}

class ShoreScenario : public ScenarioFixture
{
protected:
  // How far the boat's outline reaches into the land, in world units; 0 while it floats clear.
  float DepthInLand() const
  {
    const Collider* collider = boat->GetComponent<Collider>();
    float depth = 0.0f;
    for (const glm::vec2& point : collider->GetOutlinePoints())
    {
      const glm::vec2 w = glm::vec2(boat->transform.position) + point;
      depth = std::max({depth, w.x - ShoreSide, w.y - ShoreTop});
    }
    return depth;
  }

  Object* boat = nullptr;
};

TEST_F(ShoreScenario, ABoatThrustingIntoAnInsideCornerStaysOnTheWater)
{
  OpenLevel("scenario/shore_corner.json");
  boat = Find("Player");
  ASSERT_NE(boat, nullptr);
  Key(SDL_SCANCODE_A, true);
  for (int frame = 0; frame < 600 && boat->transform.rotation < Quarter; ++frame)
    Step(1);
  Key(SDL_SCANCODE_A, false);
  ASSERT_GE(boat->transform.rotation, Quarter) << "A turns the bow to port, towards the corner";

  // Full ahead into the corner for ten seconds: the bow's corner presses on the side while its upper side
  // presses on the land above, and neither may sink in.
  Key(SDL_SCANCODE_W, true);
  float deepest = 0.0f;
  for (int frame = 0; frame < 600; ++frame)
  {
    Step(1);
    deepest = std::max(deepest, DepthInLand());
  }
  Key(SDL_SCANCODE_W, false);
  // A point the pass did not push is at most one frame of motion inside.
  EXPECT_LT(deepest, 0.1f);
  const glm::vec2 at(boat->transform.position);
  EXPECT_LT(at.x, ShoreSide);
  EXPECT_LT(at.y, ShoreTop);
  EXPECT_GT(at.x, ShoreSide - 3.0f) << "the boat has reached the corner";
  EXPECT_GT(at.y, ShoreTop - 3.0f) << "the boat has reached the corner";
}
