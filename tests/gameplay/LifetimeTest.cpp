/*
 * Checks the two components that end an object's life, one by elapsed time and one by contact.
 * Components are built from JSON by their registered readers, added to objects of the physics
 * world, and then whole updates are run. The tests look for the object's address in the manager's
 * list after each stage, so they pin down the exact update in which it disappears.
 */
#include "physics/PhysicsWorld.h"

#include "gameplay/DestroyOnContact.h"
#include "gameplay/TimedDestroy.h"
#include "objects/ComponentRegistry.h"

#include <algorithm>

namespace
{
// The reader is called without a check, so the name must be a registered one. The component comes
// back without an owner and is handed to an object by AddComponent.
Component* Read(const std::string& name, const std::string& json)
{
  Json::Value value;
  Json::Reader().parse(json, value);
  return ComponentRegistry::GetReader(name)(value);
}

// Compares addresses and never follows the pointer, so it also works for an object that has been
// deleted.
bool Listed(const ObjectManager& objects, const Object* object)
{
  const auto& all = objects.Objects();
  return std::find(all.begin(), all.end(), object) != all.end();
}

using LifetimeTest = PhysicsWorld;
}

TEST_F(LifetimeTest, TimedDestroyRemovesItsObjectInTheFirstUpdatePastItsTime)
{
  struct Case
  {
    std::string json;
    float dt;
    // The time lived must exceed the limit. At 0.25 per update, 0.5 is reached in the second and
    // passed in the third; at 0.125 the fifth makes 0.625. These steps are exact in binary, so
    // equality is truly tested.
    int lastUpdate;
    std::string printed;
  };
  for (const Case& life :
       {Case{R"({"time": 0.5})", 0.25f, 3, ""},                               // 0.5 lived is not enough; 0.75 is
        Case{R"({"time": 0.5})", 0.125f, 5, ""}, Case{R"({})", 0.25f, 1, ""}, // no time: the first update ends it
        Case{R"({"time": "long"})", 0.25f, 1,
             "Component TimedDestroy: \"time\" is not a number; the default is used\n"}})
  {
    CaptureStdout output;
    Object* spark = objects.AddObject("spark");
    spark->AddComponent(Read("TimedDestroy", life.json));
    EXPECT_EQ(output.Text(), life.printed) << life.json;
    EngineGlobals::dt = life.dt;
    int updates = 0;
    // The bound ends the loop if the object never goes; the count of 20 then fails the check
    // below.
    while (Listed(objects, spark) && updates < 20)
    {
      objects.Update();
      ++updates;
    }
    EXPECT_EQ(updates, life.lastUpdate) << life.json << " " << life.dt;
  }
}

TEST_F(LifetimeTest, DestroyOnContactRemovesItsObjectOnceInTheFrameAfterTheContact)
{
  EngineGlobals::dt = 0.01f;
  CircleCollider* target = Circle("target", 0.0f, 0.0f, 0.5f, MotionType::Kinematic);
  target->owner->AddComponent(Read("DestroyOnContact", "{}"));
  CircleCollider* alone = Circle("alone", 20.0f, 0.0f, 0.5f, MotionType::Kinematic);
  alone->owner->AddComponent(Read("DestroyOnContact", "{}"));
  // Two hitters in the same frame, moving so the pass tests them.
  Object* hitters[2] = {Circle("left", -0.8f, 0.0f, 0.5f, MotionType::Kinematic)->owner,
                        Circle("right", 0.8f, 0.0f, 0.5f, MotionType::Kinematic)->owner};
  for (Object* hitter : hitters)
    hitter->GetComponent<Physics>()->velocity = glm::vec2(0.0f, 0.01f);

  // The owner is kept separately because the target collider dies with it, and afterwards only the
  // address is compared.
  Object* doomed = target->owner;
  objects.Update();
  ASSERT_EQ(target->contacts.size(), 2u);
  EXPECT_TRUE(Listed(objects, doomed)) << "the contact is acted on in the next frame";
  objects.Update();
  EXPECT_FALSE(Listed(objects, doomed));
  for (Object* hitter : hitters)
    EXPECT_TRUE(Listed(objects, hitter) && hitter->alive) << hitter->name;
  // The extra updates give the untouched object, 20 units away, the chance to vanish wrongly.
  for (int frame = 0; frame < 3; ++frame)
    objects.Update();
  EXPECT_TRUE(Listed(objects, alone->owner)) << "nothing touched it";
}

TEST_F(LifetimeTest, DestroyOnContactWithoutAColliderNeverFires)
{
  Object* ghost = Body("ghost", 0.0f, 0.0f, MotionType::Kinematic);
  ghost->AddComponent(Read("DestroyOnContact", "{}"));
  // The circle covers the ghost's position, but without a collider the ghost gets no contact to
  // react to.
  Circle("hitter", 0.2f, 0.0f, 0.5f, MotionType::Kinematic);
  for (int frame = 0; frame < 3; ++frame)
    objects.Update();
  EXPECT_TRUE(Listed(objects, ghost));
}
