#pragma once

#include "objects/Component.h"

class TextureSheetSprite;

// Loops its object's sheet sprite through every frame of the sheet once per period.
class Animation : public Component
{
public:
  Animation(float period, TextureSheetSprite* sprite);
  void Update() override;
  // Makes its sheet sprite the object's sprite.
  void Initialize() override;

  float period;
  float frameTime;
  float elapsed = 0.0f;
  TextureSheetSprite* sprite;
};
