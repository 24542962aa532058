#pragma once

#include "graphics/Graphic.h"

// The full-screen rectangle in normalised device coordinates: x, y, u, v per vertex.
class GraphicScreen final : public Graphic
{
public:
  GraphicScreen();
  void Draw() override;
};
