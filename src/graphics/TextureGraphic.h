#pragma once

#include "graphics/Graphic.h"

// The textured unit square: x, y, z, u, v per vertex, with v = 1 along the top edge.
class TextureGraphic final : public Graphic
{
public:
  TextureGraphic();
  void Draw() override;
};
