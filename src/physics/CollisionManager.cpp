#include "physics/CollisionManager.h"

#include "graphics/TileMap.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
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
#include <cmath>
#include <functional>

namespace
{
// Grid cells are this many times the median collider size; measured with bench/collision_bench.
constexpr double CellsPerMedianSize = 2.0;
// A floor for the cell size, so a crowd of point-sized colliders does not ask for microscopic cells.
constexpr double SmallestCell = 1.0 / 16.0;
// The shape tests run in float: a box widened by this share of its distance from the origin (and of its
// size) holds every overlap they can find, however they round.
constexpr double RoundingSlack = 1.0 / 65536.0;

glm::vec2 PositionOf(const Collider& collider)
{
  const glm::vec3& position = collider.owner->transform.position;
  return glm::vec2(position.x, position.y);
}

// Half the width and height a shape test can reach; a negative size reaches as far as its magnitude.
glm::dvec2 HalfSizeOf(const Collider& collider)
{
  if (collider.shape == Collider::Shape::Box)
  {
    const auto& box = static_cast<const BoxCollider&>(collider);
    const glm::dvec2 half(std::fabs(box.width) / 2.0, std::fabs(box.height) / 2.0);
    // A box turned with its owner reaches further along the world's axes than along its own.
    const double angle = box.owner->transform.rotation;
    if (angle == 0.0)
      return half;
    const double c = std::fabs(std::cos(angle));
    const double s = std::fabs(std::sin(angle));
    return glm::dvec2(c * half.x + s * half.y, s * half.x + c * half.y);
  }
  const double radius = std::fabs(static_cast<const CircleCollider&>(collider).radius);
  return glm::dvec2(radius, radius);
}

SpatialGrid::Bounds BoundsOf(const Collider& collider)
{
  const glm::dvec2 centre(PositionOf(collider));
  const glm::dvec2 half = HalfSizeOf(collider);
  const glm::dvec2 reach = half + (glm::abs(centre) + half) * RoundingSlack;
  return SpatialGrid::Bounds{centre.x - reach.x, centre.y - reach.y, centre.x + reach.x, centre.y + reach.y};
}

// Only live colliders with a body take part in pairs, so only they go into the grid.
bool TakesPart(const Collider& collider, const Physics* physics)
{
  return physics && collider.owner->alive;
}
}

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
  gridded = entries.size() >= gridFrom;
  if (gridded)
    FillGrid();
  for (std::size_t i = 0; i < entries.size(); ++i)
  {
    const Entry& a = entries[i];
    if (!a.collider->owner->alive)
      continue;
    if (!tileMaps)
      FindTileMaps();
    else
    {
      TestTileMaps(a.collider);
      Follow(i);
    }
    if (!gridded)
      SweepAll(i, i + 1);
    // A collider left out of the grid has no body: all its pairs would be skipped anyway.
    else if (grid.Placed(static_cast<int>(i)))
      SweepNear(i);
  }
}

void CollisionManager::SweepAll(std::size_t i, std::size_t from)
{
  for (std::size_t j = from; j < entries.size(); ++j)
  {
    TestPair(entries[i], entries[j]);
    if (gridded)
    {
      Follow(i);
      Follow(j);
    }
  }
}

void CollisionManager::SweepNear(std::size_t i)
{
  // Every push re-places what it moved, so a pair the grid leaves out is apart when its turn comes. A push
  // can still bring a later collider near entry i, by moving entry i or an owner that holds a later
  // collider too; then the rest of the row is looked up anew. A collider too large for the cells (or
  // pushed out of them) meets every later one.
  int after = static_cast<int>(i);
  for (;;)
  {
    if (grid.Everywhere(static_cast<int>(i)))
    {
      SweepAll(i, static_cast<std::size_t>(after) + 1);
      return;
    }
    const glm::vec2 queried = PositionOf(*entries[i].collider);
    candidates.clear();
    grid.Candidates(static_cast<int>(i), after, candidates);
    const int last = after;
    for (int j : candidates)
    {
      const Entry& b = entries[j];
      const glm::vec2 before = PositionOf(*b.collider);
      TestPair(entries[i], b);
      Follow(i);
      Follow(static_cast<std::size_t>(j));
      const bool siblingsMoved = b.sibling != j && PositionOf(*b.collider) != before;
      if (PositionOf(*entries[i].collider) != queried || siblingsMoved)
      {
        after = j;
        break;
      }
    }
    if (after == last)
      return;
  }
}

void CollisionManager::Follow(std::size_t index)
{
  if (!gridded)
    return;
  std::size_t k = index;
  do
  {
    Entry& entry = entries[k];
    const glm::vec2 position = PositionOf(*entry.collider);
    if (position != entry.position && grid.Placed(static_cast<int>(k)))
    {
      entry.position = position;
      grid.Place(static_cast<int>(k), BoundsOf(*entry.collider));
    }
    k = static_cast<std::size_t>(entry.sibling);
  } while (k != index);
}

void CollisionManager::PrepareEntries()
{
  table = FirstCollisionTable();
  entries.clear();
  for (Collider* collider : colliders)
  {
    const int group = table ? table->IndexOf(collider->collisionGroup) : 0;
    const int index = static_cast<int>(entries.size());
    entries.push_back(Entry{collider, PhysicsOf(collider->owner), group, PositionOf(*collider), index});
  }
}

void CollisionManager::LinkSiblings()
{
  owners.clear();
  for (std::size_t i = 0; i < entries.size(); ++i)
    owners.emplace_back(entries[i].collider->owner, static_cast<int>(i));
  std::sort(owners.begin(), owners.end(), [](const std::pair<Object*, int>& x, const std::pair<Object*, int>& y) {
    return std::less<Object*>()(x.first, y.first) || (x.first == y.first && x.second < y.second);
  });
  // A push moves the owner, so every collider it holds has moved with it.
  for (std::size_t start = 0; start < owners.size();)
  {
    std::size_t end = start + 1;
    while (end < owners.size() && owners[end].first == owners[start].first)
      ++end;
    for (std::size_t k = start; k < end; ++k)
      entries[owners[k].second].sibling = owners[k + 1 < end ? k + 1 : start].second;
    start = end;
  }
}

void CollisionManager::FillGrid()
{
  LinkSiblings();
  sizes.clear();
  for (const Entry& entry : entries)
    if (TakesPart(*entry.collider, entry.physics))
    {
      const glm::dvec2 half = HalfSizeOf(*entry.collider);
      const double size = 2.0 * std::max(half.x, half.y);
      if (std::isfinite(size))
        sizes.push_back(size);
    }
  double cellSize = SmallestCell;
  if (!sizes.empty())
  {
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    cellSize = std::max(SmallestCell, CellsPerMedianSize * sizes[sizes.size() / 2]);
  }
  grid.Reset(cellSize, entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (TakesPart(*entries[i].collider, entries[i].physics))
      grid.Place(static_cast<int>(i), BoundsOf(*entries[i].collider));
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
