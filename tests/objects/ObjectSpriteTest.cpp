/*
 * Checks that a sprite stands in its space's renderer just while its object is initialised and
 * alive, and that it is freed when it is replaced or when its object goes. Both tests add objects
 * through the manager of a live space and then compare the renderer's pairs and the live sprite
 * count, taken relative to the count from SetUp. Each round has to end with the object gone, or
 * the next would start with extra sprites.
 */
#include "graphics/Renderer.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "spaces/Space.h"
#include "support/RecordingState.h"
#include "support/TestSprite.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{
std::unique_ptr<Sprite> NewSprite()
{
  return std::make_unique<TestSprite>();
}

// Objects of a live space, whose renderer shows their sprites.
class ObjectSpriteTest : public testing::Test
{
protected:
  void SetUp() override
  {
    space = SpaceManager::Find(SpaceManager::PushBack(MenuMainState, 30.0f));
    // Later counts are compared with this number instead of zero, so sprites that already exist do
    // not matter.
    baseline = Sprite::LiveCount();
  }

  ObjectManager& Objects() { return space->state->objects; }

  std::vector<Renderer::SpritePair> Shown() const { return space->renderer.sprites; }

  RecordingStates states{{MenuMainState}};
  Space* space = nullptr;
  int baseline = 0;
};
}

TEST_F(ObjectSpriteTest, AnObjectTakesItsSpriteOutOfTheRendererAndFreesItHoweverItGoes)
{
  struct Case
  {
    const char* name;
    std::function<void(ObjectManager&, Object*)> end;
  };
  const Case cases[] = {
    {"destroyed and swept",
     [](ObjectManager& objects, Object* object) {
       // Destroy just marks the object; the Update after it sweeps and frees it.
       objects.Destroy(object);
       objects.Update();
     }},
    {"cleared with its state's objects", [](ObjectManager& objects, Object*) { objects.Clear(); }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Object* object = Objects().AddObject("ship");
    object->SetSprite(NewSprite());
    object->Initialize();
    ASSERT_EQ(Shown(), (std::vector<Renderer::SpritePair>{{object->GetSprite(), &object->transform}}));
    EXPECT_EQ(Sprite::LiveCount(), baseline + 1);

    c.end(Objects(), object);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Sprite::LiveCount(), baseline);
  }
}

TEST_F(ObjectSpriteTest, ANewSpriteFreesTheOldOneAndTakesItsPlaceOnlyWhileTheObjectIsOnShow)
{
  struct Case
  {
    const char* name;
    bool initialised;
    bool destroyed;
    bool replaced;
  };
  const Case cases[] = {
    {"on show", true, false, true},
    {"on show, replaced by nothing", true, false, false},
    {"not initialised yet", false, false, true},
    {"destroyed, not swept yet", true, true, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Object* object = Objects().AddObject("wall");
    object->SetSprite(NewSprite());
    if (c.initialised)
      object->Initialize();
    if (c.destroyed)
      Objects().Destroy(object);

    std::unique_ptr<Sprite> replacement = c.replaced ? NewSprite() : nullptr;
    // Taken before the move leaves replacement empty; null when the case replaces the sprite with
    // nothing.
    Sprite* fresh = replacement.get();
    object->SetSprite(std::move(replacement));

    EXPECT_EQ(object->GetSprite(), fresh);
    EXPECT_EQ(Sprite::LiveCount(), baseline + (c.replaced ? 1 : 0)) << "the old sprite is freed";
    std::vector<Renderer::SpritePair> expected;
    // A destroyed object that is not swept yet still takes and owns the new sprite, but must not
    // put it back on show.
    if (c.initialised && !c.destroyed && c.replaced)
      expected.emplace_back(fresh, &object->transform);
    EXPECT_EQ(Shown(), expected);
    Objects().Clear();
  }
}
