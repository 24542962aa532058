#pragma once

#include "graphics/Graphic.h"

// The untextured unit square, centred on the origin: x, y, z per vertex.
class DefaultGraphic final : public Graphic
{
public:
  DefaultGraphic();
  void Draw() override;
};
