/*
 * Checks which pairs of ids the grid offers as possible contacts. Each test sets a cell size and a
 * number of ids with Reset, places boxes by id and reads the partners back through PartnersOf. Two
 * boxes are partners when they share a cell, or when one of them is held everywhere because its
 * bounds are too large or unusable for cells.
 */
#include "physics/SpatialGrid.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
using Bounds = SpatialGrid::Bounds;

// The ids above `id` that the grid offers as its partners.
std::vector<int> PartnersOf(const SpatialGrid& grid, int id)
{
  std::vector<int> partners;
  // With `after` equal to the id itself, a pair shows up only from its lower id, so the tests ask
  // id 0 about the others.
  grid.Candidates(id, id, partners);
  return partners;
}
}

TEST(SpatialGrid, BoxesThatMeetAlwaysShareACell)
{
  struct Case
  {
    const char* label;
    Bounds other;  // id 1; id 0 always covers (0.2, 0.2) … (1.0, 0.8) with cells of size 1
    bool partners;
    // An id held everywhere is a partner without sharing a cell: the nine-cell box starts at 30,
    // far from id 0, and is still offered.
    bool everywhere;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // Cells are counted from the rounded-down edges. 0.9 … 7.5 covers columns 0 to 7, which is
  // eight, while 30.0 … 38.5 covers 30 to 38, which is nine and over the limit. The edge at 1.0
  // puts id 0 in column 1 too, so a box that starts there meets it.
  const Case cases[] = {
    {"overlapping", {0.5, 0.5, 1.5, 1.5}, true, false},
    {"touching on a cell border", {1.0, 0.3, 1.5, 0.4}, true, false},
    {"a whole cell to the right", {2.2, 0.2, 2.8, 0.8}, false, false},
    {"a whole cell below, across zero", {0.2, -0.8, 0.8, -0.2}, false, false},
    {"in line but far above", {0.2, 5.2, 0.8, 5.8}, false, false},
    {"eight cells square, the most an id may hold", {0.9, 0.9, 7.5, 7.5}, true, false},
    {"nine cells square", {30.0, 30.0, 38.5, 38.5}, true, true},
    {"not a number", {nan, 0.0, nan, 1.0}, true, true},
    {"endless", {-infinity, 0.0, infinity, 0.0}, true, true},
    {"beyond the cells' numbers", {1e12, 1e12, 1e12, 1e12}, true, true},
  };
  for (const Case& c : cases)
  {
    SpatialGrid grid;
    grid.Reset(1.0, 2);
    grid.Place(0, {0.2, 0.2, 1.0, 0.8});
    grid.Place(1, c.other);
    EXPECT_EQ(PartnersOf(grid, 0), c.partners ? std::vector<int>{1} : std::vector<int>{}) << c.label;
    EXPECT_EQ(grid.Everywhere(1), c.everywhere) << c.label;
  }
}

TEST(SpatialGrid, BoxesLeftOfZeroRoundTheirCellsDown)
{
  // With cells of size 2, (−1.9 … −0.1) lies in cell −1 and (0.1 … 1.9) in cell 0: apart. Cells counted
  // towards zero would put both in cell 0.
  SpatialGrid grid;
  grid.Reset(2.0, 3);
  grid.Place(0, {-1.9, -1.9, -0.1, -0.1});
  grid.Place(1, {0.1, 0.1, 1.9, 1.9});
  grid.Place(2, {-3.9, -3.9, -2.1, -2.1});
  EXPECT_EQ(PartnersOf(grid, 0), std::vector<int>{});
  // −2.0 / 2 is exactly −1, so the point falls in cell −1 beside id 0; before the move, −3.9 …
  // −2.1 lay in cell −2.
  grid.Place(2, {-2.0, -2.0, -2.0, -2.0});
  EXPECT_EQ(PartnersOf(grid, 0), std::vector<int>{2});
}

TEST(SpatialGrid, AMovedIdLeavesItsOldCellsAndComesOnceInOrder)
{
  SpatialGrid grid;
  grid.Reset(1.0, 4);
  const Bounds wide{0.5, 0.5, 1.5, 1.5};  // four cells
  grid.Place(0, wide);
  grid.Place(3, wide);
  grid.Place(2, {1.2, 1.2, 1.4, 1.4});
  grid.Place(1, {9.0, 9.0, 9.5, 9.5});
  // Ids 0 and 3 share four cells and 3 was placed before 2, yet each comes once and in rising
  // order.
  EXPECT_EQ(PartnersOf(grid, 0), (std::vector<int>{2, 3}));

  grid.Place(3, {20.0, 20.0, 20.5, 20.5});
  EXPECT_EQ(PartnersOf(grid, 0), std::vector<int>{2});
  grid.Place(1, {0.0, 0.0, 40.0, 40.0});
  EXPECT_TRUE(grid.Everywhere(1));
  EXPECT_EQ(PartnersOf(grid, 0), (std::vector<int>{1, 2}));
  // Shrinking the box must bring the id back from everywhere into cells; here it lands in cell 0,
  // which id 0 also covers.
  grid.Place(1, {0.6, 0.6, 0.7, 0.7});
  EXPECT_FALSE(grid.Everywhere(1));
  EXPECT_EQ(PartnersOf(grid, 0), (std::vector<int>{1, 2}));
  grid.Place(1, {9.0, 9.0, 9.5, 9.5});
  EXPECT_EQ(PartnersOf(grid, 0), std::vector<int>{2});

  // Only ids above `after` are offered, however they are held.
  std::vector<int> above;
  grid.Place(3, {0.0, 0.0, 40.0, 40.0});
  // Id 2 still shares a cell with id 0, but is not above 2; id 3 is now held everywhere and is.
  grid.Candidates(0, 2, above);
  EXPECT_EQ(above, std::vector<int>{3});
}
