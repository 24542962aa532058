#include "gameplay/GameplayFixture.h"

#include "core/Game.h"
#include "gameplay/CameraController.h"
#include "graphics/TileMap.h"
#include "physics/Physics.h"

#include <memory>
#include <vector>

namespace
{
// Keys in byte order put the camera's component before the physics that moves the boat.
const char* const FollowedBoat = R"({"CameraController": {}, "Physics": {"mass": 1, "motionType": "Dynamic"}})";

using CameraFollowTest = GameplayFixture;

// A tile layer of columns x rows empty tiles of 2 units, its first tile centred on (x, y).
struct Layer
{
  unsigned columns;
  unsigned rows;
  float x = 0.0f;
  float y = 0.0f;
};

// The view is 8 units high (the fixture's camera) and, at an aspect ratio of 2, 16 wide.
class CameraInsideMapTest : public GameplayFixture
{
protected:
  static constexpr float TileSize = 2.0f;

  void SetUp() override
  {
    GameplayFixture::SetUp();
    savedAspect = EngineGlobals::aspectRatio;
    EngineGlobals::aspectRatio = 2.0f;
  }

  void TearDown() override
  {
    space->state->tileMaps.clear();
    GameplayFixture::TearDown();
    EngineGlobals::aspectRatio = savedAspect;
  }

  void AddMap(const Layer& layer)
  {
    Json::Value json;
    json["x"] = layer.x;
    json["y"] = layer.y;
    json["width"] = layer.columns;
    json["height"] = layer.rows;
    json["data"] = Json::Value(Json::arrayValue);
    for (unsigned cell = 0; cell < layer.columns * layer.rows; ++cell)
      json["data"].append(0);
    TilesetInfo tileset;
    tileset.rows = 1;
    tileset.columns = 1;
    tileset.tileCount = 1;
    tileset.tileSize = TileSize;
    CaptureStdout quiet;
    maps.push_back(std::make_unique<TileMap>(json, Objects(), tileset));
    space->state->tileMaps.push_back(maps.back().get());
  }

  std::vector<std::unique_ptr<TileMap>> maps;
  float savedAspect = 1.0f;
};

struct InsideCase
{
  const char* name;
  std::vector<Layer> layers;
  glm::vec2 boat;
  glm::vec2 camera;
};

// 20 x 10 tiles from (0, 0): the map spans x -1 ... 39 and y -19 ... 1, so the view's centre stays within
// x 7 ... 31 and y -15 ... -3.
const Layer Wide{20, 10};
}

TEST_F(CameraFollowTest, AfterAFrameTheCameraIsWhereTheBoatIsDrawn)
{
  Object* boat = Make("Player", FollowedBoat, 4.0f, -2.0f, 0.5f);
  boat->GetComponent<Physics>()->velocity = glm::vec2(6.0f, 3.0f);
  ASSERT_EQ(boat->GetComponent<CameraController>()->camera, &space->camera);
  Game game;
  for (int frame = 0; frame < 3; ++frame)
  {
    CaptureStdout quiet;
    game.RunFrame(0.1f);
    const glm::mat4& drawn = boat->transform.GetMatrix();
    EXPECT_EQ(space->camera.position, glm::vec3(drawn[3])) << frame;
  }
  EXPECT_GT(boat->transform.position.x, 5.0f);
}

TEST_F(CameraFollowTest, FollowingMarksTheCameraOutOfDate)
{
  Object* boat = Make("Player", FollowedBoat, 1.0f, 1.0f, 0.0f);
  boat->GetComponent<Physics>()->velocity = glm::vec2(0.0f, 2.0f);
  space->camera.Update();
  Frame(0.5f);
  EXPECT_FALSE(space->camera.upToDate);
  EXPECT_EQ(space->camera.position, boat->transform.position);
}

TEST_F(CameraFollowTest, TheFollowerLeavesTheSpaceWithItsObject)
{
  Object* boat = Make("Player", FollowedBoat, 1.0f, 1.0f, 0.0f);
  ASSERT_EQ(space->listeners["FrameEnd"].size(), 1u);
  Objects().Destroy(boat);
  Frame(0.1f);
  EXPECT_TRUE(space->listeners["FrameEnd"].empty());
  space->camera.position = glm::vec3(9.0f, 9.0f, 0.0f);
  Frame(0.1f);
  EXPECT_EQ(space->camera.position, glm::vec3(9.0f, 9.0f, 0.0f));
}

TEST_F(CameraFollowTest, AnObjectOutsideAnySpaceHasNoCameraToMove)
{
  ObjectManager loose;
  Object* object = loose.AddObject("drifter");
  auto* follower = static_cast<CameraController*>(object->AddComponent(new CameraController));
  object->Initialize();
  EXPECT_EQ(follower->camera, nullptr);
  Frame(0.1f);
  EXPECT_EQ(space->camera.position, glm::vec3(0.0f));
  EXPECT_TRUE(space->listeners["FrameEnd"].empty());
}

TEST_F(CameraInsideMapTest, TheViewStopsAtTheMapsEdgeWhereTheMapIsLargerThanTheView)
{
  const InsideCase cases[] = {
    {"middle", {Wide}, {20.0f, -10.0f}, {20.0f, -10.0f}},
    {"west edge", {Wide}, {2.0f, -10.0f}, {7.0f, -10.0f}},
    {"east edge", {Wide}, {38.0f, -10.0f}, {31.0f, -10.0f}},
    {"north edge", {Wide}, {20.0f, 0.5f}, {20.0f, -3.0f}},
    {"south edge", {Wide}, {20.0f, -18.0f}, {20.0f, -15.0f}},
    {"north-west corner", {Wide}, {0.0f, 0.0f}, {7.0f, -3.0f}},
    {"past the south-east corner", {Wide}, {50.0f, -30.0f}, {31.0f, -15.0f}},
    {"exactly at the limit", {Wide}, {7.0f, -3.0f}, {7.0f, -3.0f}},
    // The map's first tile is centred on (10, -4): it spans x 9 ... 49 and y -23 ... -3.
    {"moved map, west", {{20, 10, 10.0f, -4.0f}}, {0.0f, -12.0f}, {17.0f, -12.0f}},
    {"moved map, north", {{20, 10, 10.0f, -4.0f}}, {30.0f, 0.0f}, {30.0f, -7.0f}},
    // A second layer further east widens what the view may show.
    {"two layers", {Wide, {10, 10, 40.0f, 0.0f}}, {55.0f, -10.0f}, {51.0f, -10.0f}},
    // 6 tiles (12 units) are narrower than the view: across, the camera keeps to the boat.
    {"narrow map", {{6, 10}}, {-20.0f, -30.0f}, {-20.0f, -15.0f}},
    // 4 rows (8 units) are exactly the view's height: the one place left is the middle.
    {"map as high as the view", {{20, 4}}, {20.0f, 5.0f}, {20.0f, -3.0f}},
  };
  for (const InsideCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    Object* boat = Make("Player", FollowedBoat, c.boat.x, c.boat.y, 0.5f);
    for (const Layer& layer : c.layers)
      AddMap(layer);
    Frame(0.0f);
    EXPECT_FLOAT_EQ(space->camera.position.x, c.camera.x);
    EXPECT_FLOAT_EQ(space->camera.position.y, c.camera.y);
    EXPECT_FLOAT_EQ(space->camera.position.z, 0.5f);
    Objects().Destroy(boat);
    space->state->tileMaps.clear();
    Frame(0.0f);
  }
}

TEST_F(CameraInsideMapTest, WithoutTileMapsTheCameraFollowsAnywhere)
{
  Make("Player", FollowedBoat, 500.0f, -300.0f, 0.0f);
  Frame(0.0f);
  EXPECT_EQ(space->camera.position, glm::vec3(500.0f, -300.0f, 0.0f));
}

TEST_F(CameraInsideMapTest, InAWindowNarrowerThan16By9TheViewKeepsThatWidthAndGrowsInHeight)
{
  // At 4:3 the 8-unit-high camera shows 8 × 16/9 = 14.22 units across and 14.22 × 3/4 = 10.67 down.
  EngineGlobals::aspectRatio = 4.0f / 3.0f;
  const InsideCase cases[] = {
    {"west edge", {Wide}, {2.0f, -10.0f}, {-1.0f + 64.0f / 9.0f, -10.0f}},
    {"north edge", {Wide}, {20.0f, 0.5f}, {20.0f, 1.0f - 16.0f / 3.0f}},
  };
  for (const InsideCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    Object* boat = Make("Player", FollowedBoat, c.boat.x, c.boat.y, 0.0f);
    AddMap(c.layers.front());
    Frame(0.0f);
    EXPECT_NEAR(space->camera.position.x, c.camera.x, 1e-5f);
    EXPECT_NEAR(space->camera.position.y, c.camera.y, 1e-5f);
    Objects().Destroy(boat);
    space->state->tileMaps.clear();
    Frame(0.0f);
  }
}
