#pragma once

#include "graphics/Sprite.h"

// A sprite that needs no drawing context: it only counts its draws.
class TestSprite : public Sprite
{
public:
  void Draw(const glm::mat4&) override { ++draws; }

  int draws = 0;
};
