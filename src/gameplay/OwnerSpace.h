#pragma once

class Object;
class Space;

// The live space whose objects include this one; null for an object outside any space.
Space* OwnerSpace(const Object& object);
