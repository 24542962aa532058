#pragma once

#include <vector>

class Collider;
class CollisionTable;
class ObjectManager;
class Physics;
class TileMap;

// The per-object-manager collision pass: tile tests against the space's solid tile maps, then a plain
// O(n²) sweep over the registered colliders, pruned by the `changed` flags, the motion types and the
// Ignore cells of the first collision table.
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

private:
  // What the pair loop needs of one collider, looked up once per pass instead of once per pair.
  struct Entry
  {
    Collider* collider;
    Physics* physics;  // null when the owner has none: its pairs are left out
    int group;         // row in the first table; unused while no table is loaded
  };

  void ClearResults();
  void PrepareEntries();
  void TestTileMaps(Collider* collider);
  void TestPair(const Entry& a, const Entry& b);
  // Looks up the tile maps of the state that owns this manager; stays unset while there is none.
  void FindTileMaps();

  std::vector<Collider*> colliders;
  ObjectManager* objects;
  const std::vector<TileMap*>* tileMaps = nullptr;
  std::vector<Entry> entries;
  CollisionTable* table = nullptr;  // the first table, for the pass under way
};
