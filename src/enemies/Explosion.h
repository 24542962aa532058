#pragma once

class Object;

// The end of an enemy, mine or turret: an "explosion" object where it stood and the explosion sound.
void Explode(Object& owner);
