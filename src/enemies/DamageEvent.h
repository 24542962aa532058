#pragma once

#include "objects/Event.h"
#include "physics/Contact.h"

#include <cstdint>

// "EnemyDamaged": hit points to take off the receiver and the contact that caused them. The contact's
// `other` is the object that deals the damage (the projectile, flame or player), not the receiver.
struct DamageEvent : Event
{
  DamageEvent(std::int32_t damage, const Contact& contact) : Event(EnemyDamagedEvent), damage(damage), contact(contact)
  {
  }

  std::int32_t damage;
  Contact contact;
};
