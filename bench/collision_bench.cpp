// Milliseconds per collision pass for N moving dynamic circles and boxes over a solid tile map, with the
// pass's spatial grid and with every pair tested (the pass's choice below `gridFrom` colliders).
// Every body moves every frame, so the `changed` pruning never helps: this is the pass's worst case.
// Run from the build directory: ./collision_bench

#include "core/EngineGlobals.h"
#include "graphics/TileMap.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/CollisionTable.h"
#include "physics/Physics.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/State.h"
#include "spaces/StateFactory.h"
#include "support/CaptureStdout.h"
#include "support/WalledRocks.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int MapSize = 100;  // tiles per side
constexpr int Frames = 40;

void AddBodies(ObjectManager& objects, int count, std::mt19937& random)
{
  const float reach = static_cast<float>(MapSize) / 2.0f - 2.0f;
  std::uniform_real_distribution<float> place(-reach, reach);
  std::uniform_real_distribution<float> speed(-6.0f, 6.0f);
  CaptureStdout quiet;
  for (int i = 0; i < count; ++i)
  {
    Object* object = objects.AddObject("body");
    object->transform.position = glm::vec3(place(random), place(random), 0.0f);
    auto* physics = new Physics(1.0f, MotionType::Dynamic);
    physics->velocity = glm::vec2(speed(random), speed(random));
    object->AddComponent(physics);
    Collider* collider = i % 2 == 0 ? static_cast<Collider*>(new CircleCollider("Default Group", 0.4f))
                                    : static_cast<Collider*>(new BoxCollider("Default Group", 0.8f, 0.6f));
    object->AddComponent(collider);
    collider->Initialize();
  }
}

double MedianPassMilliseconds(int count, std::size_t gridFrom)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  State* state = SpaceManager::Find(id)->state;
  ObjectManager& objects = state->objects;
  std::mt19937 random(1234u + static_cast<unsigned>(count));
  std::unique_ptr<TileMap> map;
  {
    // No tileset image is needed to collide; the missing texture's report is kept off the figures.
    CaptureStdout quiet;
    map = MakeWalledRocks(objects, MapSize, 50, random);
  }
  state->tileMaps.push_back(map.get());
  AddBodies(objects, count, random);
  objects.Collisions().gridFrom = gridFrom;

  std::vector<double> passes;
  for (int frame = 0; frame < Frames; ++frame)
  {
    for (Object* object : objects.Objects())
      for (Component* component : object->components)
        component->Update();
    const auto start = std::chrono::steady_clock::now();
    objects.Collisions().Update();
    const auto stop = std::chrono::steady_clock::now();
    passes.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    // Drawing rebuilds every matrix after the pass, which clears `changed` until the next move.
    for (Object* object : objects.Objects())
      object->transform.GetMatrix();
  }
  state->tileMaps.clear();
  SpaceManager::Clear();
  StateFactory::ResetExists();
  std::sort(passes.begin(), passes.end());
  return passes[passes.size() / 2];
}
}

int main()
{
  StateFactory::RegisterMaker(MenuMainState, [] { return new State; });
  Json::Value groups;
  groups["Default Group"] = Json::Value(Json::objectValue);
  std::vector<std::string> problems;
  CollisionTable::Build(groups, CollisionTables()["bench"], problems);
  EngineGlobals::dt = 1.0f / 60.0f;

  std::cout << "Collision pass, median of " << Frames << " frames, " << MapSize << "x" << MapSize
            << " solid tile map" << std::endl;
  for (int count : {25, 50, 100, 200, 500, 2000})
    std::cout << "N = " << count << ": " << MedianPassMilliseconds(count, 0) << " ms per pass with the grid, "
              << MedianPassMilliseconds(count, std::numeric_limits<std::size_t>::max()) << " ms testing every pair"
              << std::endl;
  return 0;
}
