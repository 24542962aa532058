/*
 * Buckets ids by the grid cells their boxes cover, so a query looks at nearby ids instead of the
 * whole set. Place turns a box into a footprint and touches the cell lists only when that
 * footprint changes; Candidates walks the stored footprint to gather neighbours. The stored
 * footprint must match the lists exactly, because Leave uses it to find what to remove. Reset has
 * to size the footprints before an id is used.
 */
#include "physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
// Cell indices stay well inside 32 bits, so spans and keys never overflow; a box beyond is everywhere.
constexpr double CellLimit = 1073741824.0;

bool ToCell(double value, double cellSize, std::int32_t& cell)
{
  // Floor keeps negative coordinates in their own cells: with cell size 10, -3 falls in cell -1,
  // not in cell 0 with +3.
  const double index = std::floor(value / cellSize);
  // NaN and infinities fail the test as well.
  if (!(index >= -CellLimit && index <= CellLimit))
    return false;
  cell = static_cast<std::int32_t>(index);
  return true;
}

std::uint64_t KeyOf(std::int32_t x, std::int32_t y)
{
  // Going through uint32 stops a negative y from sign-extending over x's half: (1, -1) becomes
  // 0x00000001FFFFFFFF.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}
}

void SpatialGrid::Reset(double size, std::size_t count)
{
  cellSize = size;
  footprints.assign(count, Footprint{});
  cells.clear();
  everywhere.clear();
}

void SpatialGrid::Place(int id, const Bounds& bounds)
{
  const Footprint next = FootprintOf(bounds);
  const Footprint& current = footprints[id];
  if (next.where == current.where && next.x0 == current.x0 && next.y0 == current.y0 && next.x1 == current.x1 &&
      next.y1 == current.y1)
    return;
  // Leave must run before the assignment below, since current refers to the stored entry and names
  // the cells to clear.
  Leave(id, current);
  Enter(id, next);
  footprints[id] = next;
}

void SpatialGrid::Candidates(int id, int after, std::vector<int>& out) const
{
  const std::size_t first = out.size();
  const Footprint& footprint = footprints[id];
  for (std::int32_t x = footprint.x0; x <= footprint.x1; ++x)
    for (std::int32_t y = footprint.y0; y <= footprint.y1; ++y)
    {
      const auto found = cells.find(KeyOf(x, y));
      if (found == cells.end())
        continue;
      for (int other : found->second)
        if (other > after)
          out.push_back(other);
    }
  for (int other : everywhere)
    if (other > after)
      out.push_back(other);
  // An id sharing several cells was gathered several times; sorting puts the repeats together for
  // unique. Both work from first on, so what the caller already had in out stays untouched.
  std::sort(out.begin() + first, out.end());
  out.erase(std::unique(out.begin() + first, out.end()), out.end());
}

SpatialGrid::Footprint SpatialGrid::FootprintOf(const Bounds& bounds) const
{
  Footprint footprint;
  // With cell size 10, a box from (5, -3) to (25, 4) covers columns 0 to 2 and rows -1 to 0, six
  // cells. The count is done in double, as the product of two wide spans would overflow 32 bits.
  if (!ToCell(bounds.minX, cellSize, footprint.x0) || !ToCell(bounds.minY, cellSize, footprint.y0) ||
      !ToCell(bounds.maxX, cellSize, footprint.x1) || !ToCell(bounds.maxY, cellSize, footprint.y1) ||
      (static_cast<double>(footprint.x1) - footprint.x0 + 1.0) *
          (static_cast<double>(footprint.y1) - footprint.y0 + 1.0) >
        MaxCellsPerId)
    return Footprint{Where::Everywhere};
  footprint.where = Where::Cells;
  return footprint;
}

void SpatialGrid::Enter(int id, const Footprint& footprint)
{
  if (footprint.where == Where::Everywhere)
    everywhere.push_back(id);
  if (footprint.where != Where::Cells)
    return;
  for (std::int32_t x = footprint.x0; x <= footprint.x1; ++x)
    for (std::int32_t y = footprint.y0; y <= footprint.y1; ++y)
      cells[KeyOf(x, y)].push_back(id);
}

void SpatialGrid::Leave(int id, const Footprint& footprint)
{
  // Order inside a cell does not matter: queries sort what they gather.
  auto drop = [id](std::vector<int>& ids) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    *found = ids.back();
    ids.pop_back();
  };
  if (footprint.where == Where::Everywhere)
    drop(everywhere);
  if (footprint.where != Where::Cells)
    return;
  for (std::int32_t x = footprint.x0; x <= footprint.x1; ++x)
    for (std::int32_t y = footprint.y0; y <= footprint.y1; ++y)
      drop(cells[KeyOf(x, y)]);
}
