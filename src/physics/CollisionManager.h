#pragma once

#include "physics/SpatialGrid.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

class Collider;
class CollisionTable;
class Object;
class ObjectManager;
class Physics;
class TileMap;

// The per-object-manager collision pass: tile tests against the space's solid tile maps, then the pairs of
// registered colliders in registration order, pruned by the `changed` flags, the motion types and the
// Ignore cells of the first collision table. From `gridFrom` colliders on, a spatial grid leaves out the
// pairs whose bounding boxes are apart when their turn comes; the pairs that remain, and so every contact,
// push and velocity, are exactly those of the full sweep.
class CollisionManager
{
public:
  explicit CollisionManager(ObjectManager* objects) : objects(objects) {}

  // Appends without a duplicate check; registration order is the order of the pass.
  void Register(Collider* collider);
  // Removes the first equal entry, keeping the order of the rest.
  void Unregister(Collider* collider);
  // Removes every equal entry.
  void UnregisterAll(Collider* collider);
  // The collision pass; run once per frame by the object manager after the component updates.
  void Update();

  const std::vector<Collider*>& Colliders() const { return colliders; }

  // Below this many colliders every pair is tested: filling the grid would cost more than it saves
  // (bench/collision_bench shows both ways). Tests set it to compare the two.
  std::size_t gridFrom = 50;

private:
  // What the pair loop needs of one collider, looked up once per pass instead of once per pair.
  struct Entry
  {
    Collider* collider;
    Physics* physics;    // null when the owner has none: its pairs are left out
    int group;           // row in the first table; unused while no table is loaded
    glm::vec2 position;  // the owner's position when the grid last placed this entry
    int sibling;         // the next entry of the same owner round a ring; itself when it is alone
  };

  void ClearResults();
  void PrepareEntries();
  void LinkSiblings();
  void FillGrid();
  void TestTileMaps(Collider* collider);
  // Tests entry i against every later entry, or against the later ones the grid finds near it.
  void SweepAll(std::size_t i, std::size_t from);
  void SweepNear(std::size_t i);
  void TestPair(const Entry& a, const Entry& b);
  // Re-places every entry of this entry's owner after a test that may have moved it.
  void Follow(std::size_t index);
  // Looks up the tile maps of the state that owns this manager; stays unset while there is none.
  void FindTileMaps();

  std::vector<Collider*> colliders;
  ObjectManager* objects;
  const std::vector<TileMap*>* tileMaps = nullptr;
  std::vector<Entry> entries;
  CollisionTable* table = nullptr;  // the first table, for the pass under way
  bool gridded = false;             // the pass under way uses the grid
  SpatialGrid grid;
  std::vector<int> candidates;
  std::vector<double> sizes;                    // collider sizes, for the median that sets the cell size
  std::vector<std::pair<Object*, int>> owners;  // sorted by owner to find the siblings
};
