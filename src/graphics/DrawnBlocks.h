#pragma once

#include "graphics/PixelRect.h"

#include <glm/glm.hpp>
#include <vector>

// The window pixels a space drew into in one frame, kept as a grid of square blocks. Marking a quad costs
// the same however large it is, and the marked blocks come back as a few rectangles to composite and
// clear, which leave out the open sea between a level's islands.
class DrawnBlocks
{
public:
  static constexpr int BlockPixels = 32;

  // Starts over for a width × height window, with no block marked.
  void Reset(int width, int height);
  // Marks the blocks under a unit quad (corners at ±0.5) stretched along x by widening and drawn through
  // this matrix, with a pixel more on each side for rounding; every block when a corner lies behind the eye.
  void AddQuad(const glm::mat4& matrix, float widening = 1.0f);
  // The marked blocks as rectangles that do not overlap, clipped to the window: the runs along each row of
  // blocks, a run joined to the one beneath when both span the same columns. None when nothing is marked.
  std::vector<PixelRect> Rects() const;

private:
  // Marks the blocks holding any of the pixels from (left, bottom) up to but not including (right, top).
  void Mark(int left, int bottom, int right, int top);

  int width = 0;
  int height = 0;
  int columns = 0;
  int rows = 0;
  std::vector<unsigned char> marked;
};
