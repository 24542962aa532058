#pragma once

// A rectangle of window pixels, bottom-left origin, as glScissor takes it.
struct PixelRect
{
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
};
