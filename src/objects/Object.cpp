#include "objects/Object.h"

#include "core/Error.h"
#include "objects/ObjectManager.h"

#include <algorithm>

Object::Object(std::string name) : name(std::move(name)) {}

Object::~Object()
{
  for (Component* component : components)
    delete component;
  components.clear();
  alive = false;
  // However the object goes (sweep, a state's end, a plain delete), its sprite leaves the renderer before
  // it is freed with the object.
  if (manager)
    manager->HideSprite(this);
  // Children outlive their parent as roots, and a surviving parent must not keep this object in its list.
  if (parent)
    parent->children.erase(std::remove(parent->children.begin(), parent->children.end(), this),
                           parent->children.end());
  for (Object* child : children)
    child->parent = nullptr;
}

Component* Object::AddComponent(Component* component)
{
  component->owner = this;
  components.push_back(component);
  return component;
}

Component* Object::FindComponent(const std::string& componentName) const
{
  for (Component* component : components)
    if (component->name == componentName)
      return component;
  return nullptr;
}

void Object::ChangeParent(Object* newParent)
{
  for (Object* walk = newParent; walk; walk = walk->parent)
  {
    if (walk == this)
    {
      Error error("Object", "ChangeParent");
      error.Add("Infinite parent loop created by this relationship");
      throw error;
    }
  }
  if (parent)
    parent->RemoveChild(this);
  parent = newParent;
  if (parent)
    parent->children.push_back(this);
  transform.ChangeParent(parent ? &parent->transform : nullptr);
}

void Object::RemoveChild(Object* child)
{
  auto found = std::find(children.begin(), children.end(), child);
  if (found == children.end())
  {
    Error error("Object", "RemoveChild");
    error.Add("Child Object was not found among this Object's childrent.");
    throw error;
  }
  child->parent = nullptr;
  children.erase(found);
}

void Object::Initialize()
{
  for (Component* component : components)
    component->Initialize();
  if (sprite && manager)
    manager->ShowSprite(this);
}

void Object::SetSprite(std::unique_ptr<Sprite> replacement)
{
  const bool shown = manager && manager->HideSprite(this);
  sprite = std::move(replacement);
  if (shown && sprite)
    manager->ShowSprite(this);
}

void Object::AddListener(const std::string& eventName, Listener listener)
{
  listeners[eventName].push_back(std::move(listener));
}

void Object::Dispatch(Event* event)
{
  auto found = listeners.find(event->name);
  if (found == listeners.end())
    return;
  // Index rather than iterator: a listener may add listeners under the same name.
  for (std::size_t i = 0; i < found->second.size(); ++i)
  {
    Listener copy = found->second[i];
    copy(event);
  }
}
