#pragma once

class Object;

// Sets how opaque the object's sprite is; an object without a sprite (or no object) is left alone.
void SetSpriteAlpha(Object* object, float alpha);
