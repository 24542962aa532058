/*
 * Sends damage using a copy of the contact, so the dealer's own contact list stays unchanged. The
 * event lives on the stack, so listeners must not keep its address.
 */
#include "gameplay/ContactDamage.h"

#include "enemies/DamageEvent.h"
#include "objects/Object.h"

void SendContactDamage(Object& dealer, const Contact& contact, std::int32_t damage)
{
  Contact seenByTarget = contact;
  seenByTarget.other = &dealer;
  DamageEvent event(damage, seenByTarget);
  contact.other->Dispatch(&event);
}
