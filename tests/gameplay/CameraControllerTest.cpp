#include "gameplay/GameplayFixture.h"

#include "core/Game.h"
#include "gameplay/CameraController.h"
#include "physics/Physics.h"

namespace
{
// Keys in byte order put the camera's component before the physics that moves the boat.
const char* const FollowedBoat = R"({"CameraController": {}, "Physics": {"mass": 1, "motionType": "Dynamic"}})";

using CameraFollowTest = GameplayFixture;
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
