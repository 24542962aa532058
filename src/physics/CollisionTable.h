#pragma once

#include <cstddef>
#include <cstdint>
#include <json/json.h>
#include <map>
#include <string>
#include <vector>

// How pairs of collision groups react: a symmetric matrix over the groups of one table.
class CollisionTable
{
public:
  enum Cell : std::int32_t
  {
    Ignore = 0,
    Detect = 1,
    Resolve = 2
  };

  // The matrix grows with the square of the groups: a table file of a megabyte could otherwise ask for
  // tens of gigabytes. The game itself uses a handful of groups.
  static constexpr std::size_t MaxGroups = 1024;

  // Builds a table from its JSON object (group name → {other group: "Ignore" | "Detect" | ...}).
  // Faults that do not stop the build (an entry of the wrong type) are appended to `problems`; false
  // (with a problem) when the value can not be a table at all: not an object, no groups, or more than
  // MaxGroups.
  static bool Build(const Json::Value& tableObject, CollisionTable& table, std::vector<std::string>& problems);

  // The cell of two groups. A name the table does not list is entered with index 0, so it behaves like
  // the group that sorts first.
  std::int32_t Lookup(const std::string& groupA, const std::string& groupB);
  // The row of a group, entering an unknown name with index 0 as Lookup does.
  int IndexOf(const std::string& group);
  std::int32_t CellAt(int indexA, int indexB) const { return cells[indexA][indexB]; }

  std::vector<std::vector<std::int32_t>> cells;
  std::map<std::string, int> groupIndex;

private:
  void Set(const std::string& groupA, const std::string& groupB, Cell cell);
};

// The process-wide tables by name, filled at start-up. The collision pass consults the first by name.
std::map<std::string, CollisionTable>& CollisionTables();
// The table the collision pass uses, or null when none is loaded.
CollisionTable* FirstCollisionTable();
// The cell for two groups in the first table; every pair resolves while no table is loaded.
std::int32_t CollisionCell(const std::string& groupA, const std::string& groupB);

// Loads every file of the directory whose name contains ".table". A file that does not parse is reported
// and ends the loading; a file that parses but is not a table is reported and skipped.
void LoadCollisionTables(const std::string& directory);
void LoadCollisionTables();
