#include "physics/CollisionManager.h"

#include "graphics/TileMap.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/Collider.h"
#include "physics/CollisionTable.h"
#include "physics/Displacement.h"
#include "physics/Physics.h"
#include "physics/TileCollision.h"
#include "physics/VelocityResponse.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/State.h"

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

void CollisionManager::UnregisterAll(Collider* collider)
{
  colliders.erase(std::remove(colliders.begin(), colliders.end(), collider), colliders.end());
}

void CollisionManager::Update()
{
  ClearResults();
  // Nothing the pass calls can register or unregister a collider, so one snapshot serves the whole pass.
  PrepareEntries();
  for (std::size_t i = 0; i < entries.size(); ++i)
  {
    const Entry& a = entries[i];
    if (!a.collider->owner->alive)
      continue;
    if (!tileMaps)
      FindTileMaps();
    else
      TestTileMaps(a.collider);
    for (std::size_t j = i + 1; j < entries.size(); ++j)
      TestPair(a, entries[j]);
  }
}

void CollisionManager::PrepareEntries()
{
  table = FirstCollisionTable();
  entries.clear();
  for (Collider* collider : colliders)
  {
    const int group = table ? table->IndexOf(collider->collisionGroup) : 0;
    entries.push_back(Entry{collider, PhysicsOf(collider->owner), group});
  }
}

void CollisionManager::ClearResults()
{
  for (Collider* collider : colliders)
  {
    collider->collided = false;
    collider->contacts.clear();
  }
}

void CollisionManager::FindTileMaps()
{
  Space* space = SpaceManager::Find(objects->space);
  if (space && space->state && &space->state->objects == objects)
    tileMaps = &space->state->tileMaps;
}

void CollisionManager::TestTileMaps(Collider* collider)
{
  for (const TileMap* map : *tileMaps)
    if (map->collides)
      CollideWithTiles(*collider, *map);
}

void CollisionManager::TestPair(const Entry& a, const Entry& b)
{
  Object* ownerA = a.collider->owner;
  Object* ownerB = b.collider->owner;
  // Two bodies that have not moved since their matrices were last rebuilt are not tested again.
  if (!ownerA->transform.changed && !ownerB->transform.changed)
    return;
  if (!ownerB->alive)
    return;
  const std::int32_t cell = table ? table->CellAt(a.group, b.group) : CollisionTable::Resolve;
  if (cell == CollisionTable::Ignore)
    return;
  // Without a body on both sides there is nothing to separate or bounce; such pairs are left out.
  if (!a.physics || !b.physics)
    return;

  if (a.physics->motionType == MotionType::Static)
  {
    if (b.physics->motionType == MotionType::Static)
      return;
    // The moving body tests first, so the shape tests (which mostly move their first collider) push it out.
    if (b.collider->Collide(a.collider))
    {
      a.collider->collided = true;
      b.collider->collided = true;
      // A detected overlap moves nothing, so a second test would only record the same touch again: a bullet
      // would hit a crate twice.
      if (cell == CollisionTable::Detect)
        return;
      ApplyVelocityResponse(*b.collider, *a.collider);
    }
  }
  if (a.collider->Collide(b.collider))
  {
    a.collider->collided = true;
    b.collider->collided = true;
    if (cell == CollisionTable::Resolve)
      ApplyVelocityResponse(*a.collider, *b.collider);
  }
}
