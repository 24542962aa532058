/*
 * Polls the owner's collider on every update and asks the object manager to destroy the owner once
 * it reports a collision; an object without a collider is left alone.
 */
#include "gameplay/DestroyOnContact.h"

#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/Collider.h"

DestroyOnContact::DestroyOnContact() : Component("DestroyOnContact") {}

void DestroyOnContact::Update()
{
  const Collider* collider = owner->GetComponent<Collider>();
  if (collider && collider->collided)
    owner->manager->Destroy(owner);
}

Component* ReadDestroyOnContact(Json::Value)
{
  return new DestroyOnContact;
}

REGISTER_COMPONENT_READER("DestroyOnContact", ReadDestroyOnContact);
