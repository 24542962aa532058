/*
 * Changes only the alpha of the sprite's colour, so its tint stays.
 */
#include "screens/SpriteAlpha.h"

#include "objects/Object.h"

void SetSpriteAlpha(Object* object, float alpha)
{
  if (Sprite* sprite = object ? object->GetSprite() : nullptr)
    sprite->color.a = alpha;
}
