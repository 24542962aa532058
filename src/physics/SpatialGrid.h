#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The collision pass's broad phase: a uniform grid of square cells over the plane, holding small integer
// ids. An id sits in every cell its bounding box reaches, ends included, so two ids whose boxes overlap or
// touch share a cell. An id whose box would reach more than MaxCellsPerId cells, or whose box is not
// finite, is kept in a list that every query returns instead.
class SpatialGrid
{
public:
  struct Bounds
  {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
  };

  static constexpr double MaxCellsPerId = 64.0;

  // Empties the grid for the ids 0 … count − 1, none of them placed.
  void Reset(double cellSize, std::size_t count);
  // Puts the id where its box reaches; an id already placed moves there.
  void Place(int id, const Bounds& bounds);
  bool Placed(int id) const { return footprints[id].where != Where::Nowhere; }
  // True when the id is in the list every query returns, so it may meet any other id.
  bool Everywhere(int id) const { return footprints[id].where == Where::Everywhere; }
  // Appends to `out`, in increasing order and once each, the placed ids above `after` that share a cell
  // with `id` or are in the everywhere list. `id` must be placed in cells.
  void Candidates(int id, int after, std::vector<int>& out) const;

private:
  enum class Where
  {
    Nowhere,
    Cells,
    Everywhere
  };

  // The cells an id covers, both ends included.
  struct Footprint
  {
    Where where = Where::Nowhere;
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
  };

  Footprint FootprintOf(const Bounds& bounds) const;
  void Enter(int id, const Footprint& footprint);
  void Leave(int id, const Footprint& footprint);

  double cellSize = 1.0;
  std::vector<Footprint> footprints;
  std::unordered_map<std::uint64_t, std::vector<int>> cells;
  std::vector<int> everywhere;
};
