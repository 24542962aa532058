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
  // Counts are read again each step, as the loop promises to whoever registers during it.
  for (std::size_t i = 0; i < colliders.size(); ++i)
  {
    Collider* a = colliders[i];
    if (!a->owner->alive)
      continue;
    if (!tileMaps)
      FindTileMaps();
    else
      TestTileMaps(a);
    for (std::size_t j = i + 1; j < colliders.size(); ++j)
      TestPair(a, colliders[j]);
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

void CollisionManager::TestPair(Collider* a, Collider* b)
{
  Object* ownerA = a->owner;
  Object* ownerB = b->owner;
  // Two bodies that have not moved since their matrices were last rebuilt are not tested again.
  if (!ownerA->transform.changed && !ownerB->transform.changed)
    return;
  if (!ownerB->alive)
    return;
  const std::int32_t cell = CollisionCell(a->collisionGroup, b->collisionGroup);
  if (cell == CollisionTable::Ignore)
    return;
  const Physics* physicsA = PhysicsOf(ownerA);
  const Physics* physicsB = PhysicsOf(ownerB);
  // Without a body on both sides there is nothing to separate or bounce; such pairs are left out.
  if (!physicsA || !physicsB)
    return;

  if (physicsA->motionType == MotionType::Static)
  {
    if (physicsB->motionType == MotionType::Static)
      return;
    // The moving body tests first, so the shape tests (which mostly move their first collider) push it out.
    if (b->Collide(a))
    {
      a->collided = true;
      b->collided = true;
      if (cell == CollisionTable::Resolve)
        ApplyVelocityResponse(*b, *a);
    }
  }
  if (a->Collide(b))
  {
    a->collided = true;
    b->collided = true;
    if (cell == CollisionTable::Resolve)
      ApplyVelocityResponse(*a, *b);
  }
}
