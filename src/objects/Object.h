#pragma once

#include "graphics/Sprite.h"
#include "objects/Component.h"
#include "objects/Event.h"
#include "objects/Transform.h"
#include "objects/TypeName.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ObjectManager;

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

  // The object owns its sprite and frees it with itself; null when it has none.
  Sprite* GetSprite() const { return sprite.get(); }
  // Takes the sprite and frees the one it replaces. A sprite on show in the space's renderer is taken
  // out before it is freed and the new one shown in its stead, so the renderer never holds a freed one.
  void SetSprite(std::unique_ptr<Sprite> replacement);

  std::string name;
  std::vector<Component*> components;
  std::vector<Object*> children;
  Object* parent = nullptr;
  bool alive = true;
  ObjectManager* manager = nullptr;
  std::map<std::string, std::vector<Listener>> listeners;
  Transform transform;

private:
  std::unique_ptr<Sprite> sprite;
};
