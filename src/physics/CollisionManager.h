#pragma once

#include <vector>

class Collider;
class ObjectManager;

// The per-object-manager collision pass.
class CollisionManager
{
public:
  explicit CollisionManager(ObjectManager* objects) : objects(objects) {}

  void Register(Collider* collider);
  void Unregister(Collider* collider);
  void Update();

  const std::vector<Collider*>& Colliders() const { return colliders; }

private:
  std::vector<Collider*> colliders;
  ObjectManager* objects;
};
