/*
 * Records which blocks of the window were drawn into and turns them into rectangles. Reset must
 * size the grid before quads are added; AddQuad projects a quad to a pixel box, Mark sets the
 * blocks under it, and Rects reads the grid without changing it. Marks pile up until the next
 * Reset.
 */
#include "graphics/DrawnBlocks.h"

#include "graphics/QuadClipBox.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

void DrawnBlocks::Reset(int windowWidth, int windowHeight)
{
  width = std::max(0, windowWidth);
  height = std::max(0, windowHeight);
  // Rounds up so a partial block still counts: a width of 100 gives 131 / 32 = 4 columns, the last
  // one 4 pixels wide.
  columns = (width + BlockPixels - 1) / BlockPixels;
  rows = (height + BlockPixels - 1) / BlockPixels;
  marked.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
}

void DrawnBlocks::AddQuad(const glm::mat4& matrix, float widening)
{
  glm::vec2 clipLow;
  glm::vec2 clipHigh;
  // Behind the eye the box says nothing, and a NaN says nothing either.
  if (!QuadClipBox(glm::scale(matrix, glm::vec3(widening, 1.0f, 1.0f)), clipLow, clipHigh) || std::isnan(clipLow.x + clipLow.y + clipHigh.x + clipHigh.y))
  {
    Mark(0, 0, width, height);
    return;
  }
  const glm::vec2 size(width, height);
  // Clamped in floating point first: a quad far beside the window would overflow an int.
  const glm::vec2 low = glm::clamp((clipLow * 0.5f + 0.5f) * size, glm::vec2(-1.0f), size + 1.0f);
  const glm::vec2 high = glm::clamp((clipHigh * 0.5f + 0.5f) * size, glm::vec2(-1.0f), size + 1.0f);
  // A quad wholly left of the window clamps to -1 on both sides, giving left -2 and right 0, which
  // Mark rejects as empty.
  Mark(static_cast<int>(std::floor(low.x)) - 1, static_cast<int>(std::floor(low.y)) - 1,
       static_cast<int>(std::ceil(high.x)) + 1, static_cast<int>(std::ceil(high.y)) + 1);
}

void DrawnBlocks::Mark(int left, int bottom, int right, int top)
{
  left = std::max(0, left);
  bottom = std::max(0, bottom);
  right = std::min(width, right);
  top = std::min(height, top);
  if (left >= right || bottom >= top)
    return;
  // right and top are exclusive, hence the - 1: pixels 30 up to 65 cover columns 0 to 2, so three
  // blocks are filled.
  for (int row = bottom / BlockPixels; row <= (top - 1) / BlockPixels; ++row)
    std::fill_n(marked.begin() + row * columns + left / BlockPixels, (right - 1) / BlockPixels - left / BlockPixels + 1,
                static_cast<unsigned char>(1));
}

std::vector<PixelRect> DrawnBlocks::Rects() const
{
  struct Run
  {
    int first;
    int end;
    // An index rather than a pointer, because rects may reallocate as it grows.
    std::size_t rect;
  };
  std::vector<PixelRect> rects;
  std::vector<Run> below;
  std::vector<Run> here;
  for (int row = 0; row < rows; ++row)
  {
    here.clear();
    const int bottom = row * BlockPixels;
    const int top = std::min(height, bottom + BlockPixels);
    for (int column = 0; column < columns;)
    {
      if (!marked[static_cast<std::size_t>(row * columns + column)])
      {
        ++column;
        continue;
      }
      const int first = column;
      while (column < columns && marked[static_cast<std::size_t>(row * columns + column)])
        ++column;
      const auto same = std::find_if(below.begin(), below.end(),
                                     [&](const Run& run) { return run.first == first && run.end == column; });
      if (same != below.end())
      {
        // Stretches the earlier rectangle up to this row's top, which is already clipped to the
        // window.
        rects[same->rect].height = top - rects[same->rect].y;
        here.push_back({first, column, same->rect});
      }
      else
      {
        const int left = first * BlockPixels;
        rects.push_back({left, bottom, std::min(width, column * BlockPixels) - left, top - bottom});
        here.push_back({first, column, rects.size() - 1});
      }
    }
    // Only the row just finished is kept for matching, so an unmarked row between two equal runs
    // leaves them as separate rectangles.
    std::swap(below, here);
  }
  return rects;
}
