#pragma once

#include "core/EngineGlobals.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/CollisionTable.h"
#include "physics/Physics.h"
#include "support/CaptureStdout.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <sstream>
#include <string>

// A clean physics world per test: no collision tables, a fixed frame time, and helpers that build bodies.
class PhysicsWorld : public ::testing::Test
{
protected:
  void SetUp() override
  {
    savedDt = EngineGlobals::dt;
    CollisionTables().clear();
  }

  void TearDown() override
  {
    EngineGlobals::dt = savedDt;
    CollisionTables().clear();
  }

  // An object at (x, y) with a Physics body; not yet holding a collider.
  Object* Body(const std::string& name, float x, float y, MotionType motion, float mass = 1.0f)
  {
    Object* object = objects.AddObject(name);
    object->transform.position = glm::vec3(x, y, 0.5f);
    object->AddComponent(new Physics(mass, motion));
    return object;
  }

  // Adds the collider and initialises it, which registers it with the manager (its log line is kept quiet).
  template <typename ColliderType>
  ColliderType* Attach(Object* object, ColliderType* collider)
  {
    object->AddComponent(collider);
    CaptureStdout quiet;
    collider->Initialize();
    return collider;
  }

  CircleCollider* Circle(const std::string& name, float x, float y, float radius, MotionType motion,
                         const std::string& group = "Default Group")
  {
    return Attach(Body(name, x, y, motion), new CircleCollider(group, radius));
  }

  BoxCollider* Box(const std::string& name, float x, float y, float width, float height, MotionType motion,
                   const std::string& group = "Default Group")
  {
    return Attach(Body(name, x, y, motion), new BoxCollider(group, width, height));
  }

  static Physics* PhysicsOf(Collider* collider) { return collider->owner->GetComponent<Physics>(); }

  static glm::vec2 Position(Collider* collider)
  {
    return glm::vec2(collider->owner->transform.position.x, collider->owner->transform.position.y);
  }

  // Installs a table from its JSON text under the given name.
  static void InstallTable(const std::string& name, const std::string& json)
  {
    Json::Value value;
    std::istringstream(json) >> value;
    CollisionTable table;
    std::vector<std::string> problems;
    ASSERT_TRUE(CollisionTable::Build(value, table, problems));
    ASSERT_TRUE(problems.empty());
    CollisionTables()[name] = table;
  }

  ObjectManager objects;

private:
  float savedDt = 0.0f;
};
