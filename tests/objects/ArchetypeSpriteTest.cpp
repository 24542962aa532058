#include "graphics/TextureSprite.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/State.h"
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"

namespace
{
// Archetypes whose components or sprites need pictures, so a live context.
const std::string Folder = std::string(HULLRUN_FIXTURES) + "/archetypes/chain/";

class ArchetypeSpriteTest : public GLContextFixture
{
protected:
  void SetUp() override
  {
    GLContextFixture::SetUp();
    ClearArchetypes();
    CaptureStdout capture;
    LoadArchetypes(Folder);
    log = capture.Text();
  }

  void TearDown() override
  {
    ClearArchetypes();
    GLContextFixture::TearDown();
  }

  // The object manager of a live space, so made objects can show their sprites.
  ObjectManager& SpaceObjects()
  {
    CaptureStdout quiet;
    const SpaceID id = SpaceManager::PushBack(std::string(HULLRUN_FIXTURES) + "/levels/layers_string.json", 30.0f);
    space = SpaceManager::Find(id);
    return space->state->objects;
  }

  std::string log;
  Space* space = nullptr;
};
}

TEST_F(ArchetypeSpriteTest, TheWholeDescriptionIsCheckedSoEachComponentIsReportedInTurn)
{
  // "Animation" needs nothing itself, but "Collider" lacks "Physics": the key being added is reported
  // and removed, then "Collider" itself.
  EXPECT_NE(log.find("Making new archetype object named: chain\n"
                     "Adding component: Animation to archetype object: chain\n"
                     "Component: Animation missing dependency: Physics\n"
                     "Adding component: Collider to archetype object: chain\n"
                     "Component: Collider missing dependency: Physics\n"
                     "Adding component: Transform to archetype object: chain\n"),
            std::string::npos)
    << log;
  const Json::Value& body = Archetypes().at("chain")["chain"];
  EXPECT_EQ(body.getMemberNames(), std::vector<std::string>{"Transform"});
}

TEST_F(ArchetypeSpriteTest, SpriteArchetypeShowsInTheSpaceRenderer)
{
  ObjectManager& objects = SpaceObjects();
  Object* object = MakeObject(objects, 2.0f, -1.0f, 0.5f, "pictured");
  ASSERT_NE(object, nullptr);
  ASSERT_NE(object->sprite, nullptr);
  EXPECT_TRUE(object->sprite->visible);
  EXPECT_EQ(object->sprite->color, glm::vec4(1.0f));
  EXPECT_NE(dynamic_cast<TextureSprite*>(object->sprite), nullptr);
  EXPECT_TRUE(space->renderer.Contains(object->sprite, &object->transform));
  EXPECT_EQ(object->transform.scale, glm::vec3(1.5f, 1.5f, 0.0f));
}

TEST_F(ArchetypeSpriteTest, PictureThatDoesNotLoadLeavesTheObjectWithoutASprite)
{
  ObjectManager& objects = SpaceObjects();
  CaptureStdout capture;
  Object* object = MakeObject(objects, "unpictured");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->sprite, nullptr);
  EXPECT_TRUE(space->renderer.sprites.empty());
  EXPECT_NE(capture.Text().find("Resources/Visual/absent.png"), std::string::npos);
}
