#include "physics/CollisionManager.h"

#include <algorithm>

void CollisionManager::Register(Collider* collider)
{
  colliders.push_back(collider);
}

void CollisionManager::Unregister(Collider* collider)
{
  auto found = std::find(colliders.begin(), colliders.end(), collider);
  if (found != colliders.end())
    colliders.erase(found);
}

void CollisionManager::Update()
{
  (void)objects;
}
