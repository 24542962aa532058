#pragma once

#include "physics/CollisionManager.h"
#include "spaces/SpaceID.h"

#include <string>
#include <vector>

class Object;
class Renderer;

// Owns a state's objects: creates them, updates their components, sweeps the dead ones.
class ObjectManager
{
public:
  ObjectManager();
  ~ObjectManager();
  ObjectManager(const ObjectManager&) = delete;
  ObjectManager& operator=(const ObjectManager&) = delete;

  Object* AddObject(const std::string& name);
  Object* Find(const std::string& name) const;
  void Destroy(Object* object);
  void Update();
  void Clear();

  // The renderer of this manager's space; null until the manager is placed in a live space.
  Renderer* SpaceRenderer() const;
  void ShowSprite(Object* object);
  // Takes the object's sprite out of the space's renderer; false when it was not on show there.
  bool HideSprite(Object* object);

  const std::vector<Object*>& Objects() const { return objects; }
  CollisionManager& Collisions() { return collisions; }

  SpaceID space = NoSpace;

private:
  void Sweep();

  std::vector<Object*> objects;
  CollisionManager collisions;
};
