#pragma once

#include "objects/Component.h"

class TextureSheet;
class TextureSheetSprite;

// Loops its object's sheet sprite through every frame of the sheet once per period.
class Animation : public Component
{
public:
  Animation(float period, TextureSheet* sheet);
  void Update() override;
  // Gives the object a sprite of the sheet. The reader makes none, so a component that is only built
  // to check its values leaves no sprite behind.
  void Initialize() override;

  // The object's sprite while it is a sprite of this sheet; null before Initialize or once another
  // component has given the object a picture of its own.
  TextureSheetSprite* ShownSprite() const;

  float period;
  float frameTime;
  float elapsed = 0.0f;
  TextureSheet* sheet;
};
