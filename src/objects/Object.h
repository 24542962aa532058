#pragma once

#include "objects/Component.h"
#include "objects/Event.h"
#include "objects/Transform.h"
#include "objects/TypeName.h"

#include <map>
#include <string>
#include <vector>

class ObjectManager;
class Sprite;

// A named game entity: components, an embedded transform, an optional sprite and listeners.
class Object
{
public:
  explicit Object(std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Component* AddComponent(Component* component);

  // The first component whose name is T's plain class name; null when there is none.
  template <typename T>
  T* GetComponent() const
  {
    return static_cast<T*>(FindComponent(PlainTypeName<T>()));
  }
  Component* FindComponent(const std::string& componentName) const;

  void ChangeParent(Object* newParent);
  void RemoveChild(Object* child);

  // Initialises every component in order, then shows the sprite in the space's renderer.
  void Initialize();

  void AddListener(const std::string& eventName, Listener listener);
  void Dispatch(Event* event);

  std::string name;
  std::vector<Component*> components;
  std::vector<Object*> children;
  Object* parent = nullptr;
  bool alive = true;
  ObjectManager* manager = nullptr;
  std::map<std::string, std::vector<Listener>> listeners;
  Sprite* sprite = nullptr;
  Transform transform;
};
