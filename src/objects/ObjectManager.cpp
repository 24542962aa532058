/*
 * Keeps a list of heap-allocated objects and runs each frame in three steps: component updates,
 * collisions, then deletion of the dead. Destroy only flags an object, so its memory stays valid
 * until Sweep. Sprites are shown and hidden through the renderer of the space whose ID is held
 * here, looked up anew on each call.
 */
#include "objects/ObjectManager.h"

#include "graphics/Renderer.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"

#include <algorithm>

ObjectManager::ObjectManager() : collisions(this) {}

ObjectManager::~ObjectManager()
{
  Clear();
}

Object* ObjectManager::AddObject(const std::string& name)
{
  Object* object = new Object(name);
  object->manager = this;
  objects.push_back(object);
  return object;
}

Object* ObjectManager::Find(const std::string& name) const
{
  for (Object* object : objects)
    if (object->alive && object->name == name)
      return object;
  return nullptr;
}

void ObjectManager::Destroy(Object* object)
{
  if (!object || !object->alive)
    return;
  if (std::find(objects.begin(), objects.end(), object) == objects.end())
    return;
  // The sprite goes at once, though the object itself stays in the list until the next Sweep.
  HideSprite(object);
  object->alive = false;
}

void ObjectManager::Update()
{
  // Counts are read again each step: objects made during the update run in the same frame.
  for (std::size_t i = 0; i < objects.size(); ++i)
  {
    Object* object = objects[i];
    if (!object->alive)
      continue;
    // A component may destroy its own object; the components after it are then skipped.
    for (std::size_t c = 0; c < object->components.size() && object->alive; ++c)
      object->components[c]->Update();
  }
  collisions.Update();
  Sweep();
}

void ObjectManager::Sweep()
{
  // Stable, so survivors keep their update order. The dead leave the list before the first is
  // deleted, so destructors that search it do not meet freed objects.
  auto firstDead = std::stable_partition(objects.begin(), objects.end(), [](Object* o) { return o->alive; });
  std::vector<Object*> dead(firstDead, objects.end());
  objects.erase(firstDead, objects.end());
  for (Object* object : dead)
    delete object;
}

void ObjectManager::Clear()
{
  // Detach first: destructors of components may look objects up by name while the list empties.
  std::vector<Object*> doomed;
  doomed.swap(objects);
  for (Object* object : doomed)
    delete object;
}

Renderer* ObjectManager::SpaceRenderer() const
{
  Space* owner = SpaceManager::Find(space);
  return owner ? &owner->renderer : nullptr;
}

void ObjectManager::ShowSprite(Object* object)
{
  if (Renderer* renderer = SpaceRenderer())
    renderer->Add(object->GetSprite(), &object->transform);
}

bool ObjectManager::HideSprite(Object* object)
{
  Sprite* sprite = object->GetSprite();
  Renderer* renderer = sprite ? SpaceRenderer() : nullptr;
  if (!renderer || !renderer->Contains(sprite, &object->transform))
    return false;
  renderer->Remove(sprite, &object->transform);
  // Object::SetSprite uses this result to decide whether to show the replacement.
  return true;
}
