/*
 * Ties a collider's lifetime to its manager's list and builds colliders from JSON. Initialize
 * registers the collider and remembers the manager, which the destructor then uses to take it out
 * again. The reader only creates the object; it does not register it.
 */
#include "physics/Collider.h"

#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/CollisionManager.h"
#include "physics/ComponentFields.h"

#include <iostream>

Collider::Collider(Shape shape, std::string collisionGroup)
    : Component("Collider"), shape(shape), collisionGroup(std::move(collisionGroup))
{
}

Collider::~Collider()
{
  // Every entry goes, so a collider initialised twice leaves no dangling pointer in the pass.
  if (registeredWith)
    registeredWith->UnregisterAll(this);
}

void Collider::Initialize()
{
  // A collider without an owner or object manager stays unregistered, and registeredWith stays
  // null, so the destructor has nothing to undo.
  if (!owner || !owner->manager)
    return;
  registeredWith = &owner->manager->Collisions();
  registeredWith->Register(this);
  std::cout << "Adding collider to collision manager: " << owner->name << std::endl;
}

namespace
{
const char* const DefaultGroup = "Default Group";

Component* ReadCollider(Json::Value value)
{
  if (!ComponentFields::CheckEntry(value, "Collider"))
    return nullptr;
  const std::string type = ComponentFields::Text(value, "Collider", "type", "");
  const std::string group = ComponentFields::Text(value, "Collider", "collisionGroup", DefaultGroup);
  if (type == "Circle")
    return new CircleCollider(group, ComponentFields::Number(value, "Collider", "radius", 0.0f));
  if (type == "Box")
    return new BoxCollider(group, ComponentFields::Number(value, "Collider", "width", 0.0f),
                           ComponentFields::Number(value, "Collider", "height", 0.0f));
  // An unrecognised type gives null, the same result as an entry that fails the check above.
  return nullptr;
}

REGISTER_COMPONENT_READER("Collider", ReadCollider);
}
