#include "graphics/TestImage.h"
#include "graphics/TextureSprite.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/State.h"
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// Archetypes whose components or sprites need pictures, so a live context.
const std::string Folder = std::string(HULLRUN_FIXTURES) + "/archetypes/chain/";

// An animation of the content's tileset, as the "chain" archetype has it.
Json::Value AnimationBlock()
{
  Json::Value block(Json::objectValue);
  block["texture"] = "Resources/Visual/Environment/tileset.png";
  block["columns"] = 8;
  block["rows"] = 8;
  block["frames"] = 64;
  block["totalTime"] = 1;
  return block;
}

// An archetype file of the test folder's subfolder: an object showing the picture.
void WriteSpriteArchetype(const std::string& subfolder, const std::string& name, const std::string& picture)
{
  WriteTestFile(subfolder + name + ".archetype", R"({")" + name + R"(": {"Name": ")" + name +
                                                   R"(", "Sprite": {"texture": ")" + picture +
                                                   R"("}, "Transform": {}}})");
}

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
  ASSERT_NE(object->GetSprite(), nullptr);
  EXPECT_TRUE(object->GetSprite()->visible);
  EXPECT_EQ(object->GetSprite()->color, glm::vec4(1.0f));
  EXPECT_NE(dynamic_cast<TextureSprite*>(object->GetSprite()), nullptr);
  EXPECT_TRUE(space->renderer.Contains(object->GetSprite(), &object->transform));
  EXPECT_EQ(object->transform.scale, glm::vec3(1.5f, 1.5f, 0.0f));
}

TEST_F(ArchetypeSpriteTest, PictureThatDoesNotLoadLeavesTheObjectWithoutASprite)
{
  ObjectManager& objects = SpaceObjects();
  CaptureStdout capture;
  Object* object = MakeObject(objects, "unpictured");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetSprite(), nullptr);
  EXPECT_TRUE(space->renderer.sprites.empty());
  EXPECT_NE(capture.Text().find("Resources/Visual/absent.png"), std::string::npos);
}

TEST_F(ArchetypeSpriteTest, ObjectsMadeAndDestroyedFrameAfterFrameLeaveTheSpriteCountFlat)
{
  // A picture, an animation, and a picture that the animation replaces when it starts.
  Json::Value picture(Json::objectValue);
  picture["Sprite"]["texture"] = "Resources/Visual/Environment/buoy.png";
  Json::Value animation(Json::objectValue);
  animation["Animation"] = AnimationBlock();
  Json::Value both = animation;
  both["Sprite"] = picture["Sprite"];

  ObjectManager& objects = SpaceObjects();
  CaptureStdout quiet;
  const int before = Sprite::LiveCount();
  for (const Json::Value* body : {&picture, &animation, &both})
  {
    SCOPED_TRACE(body->toStyledString());
    for (int frame = 0; frame < 60; ++frame)
    {
      Object* shot = CreateObjectFromJson(objects, *body, "shot");
      ASSERT_NE(shot->GetSprite(), nullptr);
      objects.Update();
      objects.Destroy(shot);
      objects.Update();
    }
    EXPECT_EQ(Sprite::LiveCount(), before);
    EXPECT_TRUE(space->renderer.sprites.empty());
  }
}

TEST_F(ArchetypeSpriteTest, CheckingDescriptionsBuildsNoSprite)
{
  Json::Value body(Json::objectValue);
  body["Animation"] = AnimationBlock();
  CaptureStdout quiet;
  const int before = Sprite::LiveCount();
  ValidateComponents(body);
  std::string key;
  EXPECT_EQ(FindComponentFault(body, key), "");
  ClearArchetypes();
  LoadArchetypes(Folder);
  EXPECT_EQ(Sprite::LiveCount(), before);
}

// A sprite's picture is not needed to load its archetype; the archetypes list their sprites' pictures, each
// once, for the background to decode ready for the first object made: here gone from disk by then.
TEST_F(ArchetypeSpriteTest, SpritePicturesListTheSpritesPicturesOnceForTheFirstObject)
{
  const std::string folder = TestFolder() + "background_archetypes/";
  std::filesystem::create_directories(folder);
  const std::string picture = WriteSolidPng("background_sprite.png", 6, 6, {10, 20, 30, 255});
  for (const char* name : {"markerA", "markerB"})
    WriteSpriteArchetype("background_archetypes/", name, picture);
  ClearArchetypes();
  {
    CaptureStdout quiet;
    LoadArchetypes(folder);
  }
  EXPECT_EQ(SpritePictures(), std::vector<std::string>{picture});
  DecodeInBackground(SpritePictures());
  WaitForBackgroundDecoding();
  std::remove(picture.c_str());

  CaptureStdout capture;
  EXPECT_NE(GetTexture(picture), nullptr) << capture.Text();
}

// The first screen's sprite pictures decode with the archetypes read ahead, ready for its first frame; the
// other sprites' pictures wait for their first object. Here both files are gone from disk by then.
TEST_F(ArchetypeSpriteTest, ReadingAheadDecodesTheSpritePicturesOfTheArchetypesShownFirst)
{
  const std::string folder = TestFolder() + "shown_first_archetypes/";
  std::filesystem::create_directories(folder);
  const std::string shown = WriteSolidPng("shown_first_sprite.png", 6, 6, {10, 20, 30, 255});
  const std::string later = WriteSolidPng("shown_later_sprite.png", 6, 6, {30, 20, 10, 255});
  WriteSpriteArchetype("shown_first_archetypes/", "logo", shown);
  WriteSpriteArchetype("shown_first_archetypes/", "buoyLater", later);
  ClearArchetypes();
  ReadArchetypesAhead(folder, {"logo"});
  {
    CaptureStdout quiet;
    LoadArchetypes(folder);
  }
  std::remove(shown.c_str());
  std::remove(later.c_str());

  CaptureStdout capture;
  EXPECT_NE(GetTexture(shown), nullptr) << capture.Text();
  EXPECT_EQ(GetTexture(later), nullptr);
}
