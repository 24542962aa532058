#pragma once

#include <algorithm>

// A rectangle of window pixels, bottom-left origin, as glScissor takes it.
struct PixelRect
{
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }

  bool Overlaps(const PixelRect& other) const
  {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
  }

  // The smallest rectangle holding both; an empty one adds nothing.
  PixelRect United(const PixelRect& other) const
  {
    if (other.Empty())
      return *this;
    if (Empty())
      return other;
    const int left = std::min(x, other.x);
    const int bottom = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int top = std::max(y + height, other.y + other.height);
    return {left, bottom, right - left, top - bottom};
  }
};
