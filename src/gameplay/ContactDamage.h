#pragma once

#include <cstdint>

class Object;
struct Contact;

// Sends "EnemyDamaged" to the object a contact touches, with the contact turned round so that its
// `other` names the dealer.
void SendContactDamage(Object& dealer, const Contact& contact, std::int32_t damage);
