/*
 * Checks objects, their components, events and parent links, first on objects made on the stack
 * and then on objects owned by a manager. Components are handed over as raw pointers and deleted
 * with their object. Under a manager, Destroy marks an object dead and a later Update runs the
 * living ones and then deletes the dead. Probes write what happens to them into a log, and the
 * tests read the order of calls from it.
 */
#include "objects/Object.h"
#include "core/Error.h"
#include "objects/ComponentRegistry.h"
#include "objects/ObjectManager.h"
#include "support/RaisesError.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace fake
{
// Lives in its own namespace so that it can share a class name with the engine's component; lookup
// depends on the string given to the base constructor.
class Physics : public Component
{
public:
  Physics() : Component("Physics") {}
};

// As in the engine, a kind of collider answers to its base's component name.
class Collider : public Component
{
public:
  Collider() : Component("Collider") {}
};

// Passes on the name "Collider" from its base and has none of its own, which is what the lookup
// test relies on.
class BoxCollider : public Collider
{
};
} // namespace fake

TEST(ComponentLookup, MatchesByComponentNameNotByClass)
{
  Object object("boat");
  auto* box = new fake::BoxCollider;
  auto* physics = new fake::Physics;
  // The object owns the component from here on, so the test must not delete it.
  object.AddComponent(box);
  object.AddComponent(physics);
  EXPECT_EQ(object.GetComponent<fake::Physics>(), physics);
  // The lookup for Collider finds the box because both carry the same component name.
  EXPECT_EQ(object.GetComponent<fake::Collider>(), box);
  // The box's class name is not a component name.
  EXPECT_EQ(object.GetComponent<fake::BoxCollider>(), nullptr);
  EXPECT_EQ(physics->owner, &object);
  // A component that was not added gives null, not an error.
  EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
}

TEST(ComponentRegistryTable, DependenciesAreTheFixedTable)
{
  EXPECT_EQ(ComponentRegistry::GetDependencies("Collider"), std::vector<std::string>{"Physics"});
  EXPECT_EQ(ComponentRegistry::GetDependencies("Physics"), std::vector<std::string>{"Transform"});
  EXPECT_EQ(ComponentRegistry::GetDependencies("CharacterController"), std::vector<std::string>{"Collider"});
  EXPECT_EQ(ComponentRegistry::GetDependencies("LevelSwitcher"), std::vector<std::string>{"Collider"});
  // A name without dependencies gives an empty list, whereas GetReader throws for a name it does
  // not know.
  EXPECT_TRUE(ComponentRegistry::GetDependencies("Mine").empty());
}

TEST(ComponentRegistryTable, SpriteIsNotAReader)
{
  EXPECT_THROW(ComponentRegistry::GetReader("Sprite"), std::out_of_range);
  EXPECT_THROW(ComponentRegistry::GetReader("Transform"), std::out_of_range);
}

TEST(ObjectHierarchy, ParentLoopsAreRejected)
{
  Object a("a"), b("b"), c("c");
  // Builds the chain a, b, c from the root down.
  b.ChangeParent(&a);
  c.ChangeParent(&b);
  const std::string message = "Infinite parent loop created by this relationship";
  EXPECT_TRUE(RaisesError([&] { a.ChangeParent(&a); }, "Object", "ChangeParent", {message}));
  // The loop is not direct: c's parent is b and b's parent is a, so the check has to climb the
  // whole chain from the new parent.
  EXPECT_TRUE(RaisesError([&] { a.ChangeParent(&c); }, "Object", "ChangeParent", {message}));
}

TEST(ObjectHierarchy, ChangeParentKeepsObjectAndTransformTreesAlike)
{
  Object first("first"), second("second"), child("child");
  child.ChangeParent(&first);
  // No RemoveChild comes first: the second call must itself take the child out of the old parent's
  // list, in both trees.
  child.ChangeParent(&second);
  EXPECT_TRUE(first.children.empty());
  EXPECT_EQ(second.children, std::vector<Object*>{&child});
  EXPECT_EQ(child.transform.Parent(), &second.transform);
  EXPECT_TRUE(first.transform.Children().empty());
}

TEST(ObjectHierarchy, RemovingAStrangerThrows)
{
  Object parent("parent"), stranger("stranger");
  EXPECT_TRUE(RaisesError([&] { parent.RemoveChild(&stranger); }, "Object", "RemoveChild",
                          {"Child Object was not found among this Object's childrent."}));
}

TEST(ObjectEvents, ListenersRunInRegistrationOrder)
{
  Object object("enemy");
  std::vector<std::string> calls;
  object.AddListener("EnemyDamaged", [&](Event*) { calls.push_back("first"); });
  object.AddListener("EnemyDamaged", [&](Event*) { calls.push_back("second"); });
  object.AddListener("Other", [&](Event*) { calls.push_back("other"); });
  Event damaged("EnemyDamaged");
  object.Dispatch(&damaged);
  // An event nobody listens for is dropped without an error.
  Event unknown("Nobody");
  object.Dispatch(&unknown);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(ObjectEvents, EmptyListenerRaisesBadFunctionCall)
{
  Object object("o");
  object.AddListener("E", Listener{});
  Event event("E");
  // Registering an empty listener is accepted; the error comes at dispatch, when the empty
  // std::function is called.
  EXPECT_THROW(object.Dispatch(&event), std::bad_function_call);
}

TEST(ObjectLifetime, DestroyingTheObjectDeletesComponentsInOrder)
{
  // Stands outside the inner block because the probes still write to it while the object is
  // destroyed.
  std::vector<std::string> log;
  {
    Object object("o");
    object.AddComponent(new Probe("a", &log));
    object.AddComponent(new Probe("b", &log));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a.destroy", "b.destroy"}));
}

class ObjectManagerTest : public testing::Test
{
protected:
  std::vector<std::string> log; // declared first: the manager's objects write to it as they are deleted
  ObjectManager manager;
};

TEST_F(ObjectManagerTest, ComponentThatDestroysItsOwnerStopsThatObjectsUpdate)
{
  Object* ship = manager.AddObject("ship");
  auto* killer = new Probe("killer", &log);
  // The owner is destroyed while its own component is running, so deletion has to wait until the
  // loop is done with it.
  killer->onUpdate = [this](Probe& self) { manager.Destroy(self.owner); };
  ship->AddComponent(killer);
  ship->AddComponent(new Probe("after", &log));
  Object* other = manager.AddObject("other");
  other->AddComponent(new Probe("other", &log));

  manager.Update();

  // The probe "after" gets no update once its owner is dead, the other object still runs in the
  // same frame, and the two destroy entries come last, in the order the components were added.
  EXPECT_EQ(log, (std::vector<std::string>{"killer.update", "other.update", "killer.destroy", "after.destroy"}));
  EXPECT_EQ(manager.Objects(), std::vector<Object*>{other});
}

TEST_F(ObjectManagerTest, ConsecutiveDeadObjectsAreSweptTogether)
{
  Object* a = manager.AddObject("a");
  Object* b = manager.AddObject("b");
  Object* c = manager.AddObject("c");
  Object* d = manager.AddObject("d");
  manager.Destroy(b);
  manager.Destroy(c);
  manager.Update();
  // The dead ones are neighbours on purpose: a sweep that steps on after erasing b would pass over
  // c. The living keep their order.
  EXPECT_EQ(manager.Objects(), (std::vector<Object*>{a, d}));
}

TEST_F(ObjectManagerTest, FindSkipsDeadObjectsOfTheSameName)
{
  Object* first = manager.AddObject("mine");
  Object* second = manager.AddObject("mine");
  // Of two living objects with one name, the one added earlier wins.
  EXPECT_EQ(manager.Find("mine"), first);
  manager.Destroy(first);
  // No Update has run, so the first object is still waiting for the sweep and Find must look at
  // its alive flag.
  EXPECT_EQ(manager.Find("mine"), second);
  EXPECT_EQ(manager.Find("nothing"), nullptr);
}

TEST_F(ObjectManagerTest, ObjectsMadeDuringTheUpdateRunInTheSameFrame)
{
  Object* spawner = manager.AddObject("spawner");
  auto* probe = new Probe("spawner", &log);
  probe->onUpdate = [this](Probe& self)
  {
    // This adds to the manager's list while Update is walking it, so that walk must survive the
    // list growing and reach the new entry.
    Object* spawned = manager.AddObject("spawned");
    spawned->AddComponent(new Probe("spawned", &log));
    self.onUpdate = nullptr;
  };
  spawner->AddComponent(probe);
  manager.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"spawner.update", "spawned.update"}));
}

TEST_F(ObjectManagerTest, DestroyIgnoresForeignAndDeadObjects)
{
  ObjectManager other;
  Object* foreign = other.AddObject("foreign");
  manager.Destroy(foreign);
  // The manager checks that an object is its own before marking it; the other manager's object
  // stays alive.
  EXPECT_TRUE(foreign->alive);
  Object* mine = manager.AddObject("mine");
  manager.Destroy(mine);
  manager.Destroy(mine);
  // The object can still be read here because nothing is deleted before the next Update.
  EXPECT_FALSE(mine->alive);
}

TEST_F(ObjectManagerTest, InitializeRunsComponentsInOrder)
{
  Object* object = manager.AddObject("o");
  object->AddComponent(new Probe("a", &log));
  object->AddComponent(new Probe("b", &log));
  object->Initialize();
  EXPECT_EQ(log, (std::vector<std::string>{"a.init", "b.init"}));
}

TEST_F(ObjectManagerTest, SweptObjectsLeaveNoLinksInTheirParentOrChildren)
{
  struct Case
  {
    const char* name;
    bool killParent;
  };
  for (const Case& test : {Case{"child swept", false}, Case{"parent swept", true}})
  {
    SCOPED_TRACE(test.name);
    Object* parent = manager.AddObject("parent");
    Object* child = manager.AddObject("child");
    child->ChangeParent(parent);
    // Each case kills one end of the link and then inspects the other end.
    Object* survivor = test.killParent ? child : parent;
    manager.Destroy(test.killParent ? parent : child);
    manager.Update();

    EXPECT_EQ(manager.Objects(), std::vector<Object*>{survivor});
    EXPECT_TRUE(survivor->children.empty());
    EXPECT_EQ(survivor->parent, nullptr);
    EXPECT_TRUE(survivor->transform.Children().empty());
    EXPECT_EQ(survivor->transform.Parent(), nullptr);
    survivor->transform.SetPosition({1.0f, 2.0f, 0.0f});
    // With the parent gone, the world position equals the local one; a leftover parent link would
    // bring a deleted transform into this sum.
    EXPECT_EQ(survivor->transform.WorldPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    // Removes the survivor, since the next round expects to find exactly one object after its
    // sweep.
    manager.Clear();
  }
}
