/*
 * Turns a JSON object of group names into a symmetric matrix of reactions and answers lookups in
 * it. Build numbers the groups, fills the matrix with Resolve and then applies the entries;
 * lookups translate names to those numbers first.
 */
#include "physics/CollisionTable.h"

namespace
{
std::string Quoted(const std::string& text)
{
  return "\"" + text + "\"";
}
}

bool CollisionTable::Build(const Json::Value& tableObject, CollisionTable& table, std::vector<std::string>& problems)
{
  if (!tableObject.isObject())
  {
    problems.push_back("the table is not a JSON object");
    return false;
  }
  // Member names come sorted, so indices follow name order: "Enemy" gets 0 and "Player" 1, however
  // the file lists them.
  const std::vector<std::string> groups = tableObject.getMemberNames();
  if (groups.empty())
  {
    problems.push_back("the table lists no collision groups");
    return false;
  }
  if (groups.size() > MaxGroups)
  {
    problems.push_back("the table lists " + std::to_string(groups.size()) + " collision groups, more than the " +
                       std::to_string(MaxGroups) + " a table may hold");
    return false;
  }
  table.groupIndex.clear();
  for (std::size_t i = 0; i < groups.size(); ++i)
    table.groupIndex[groups[i]] = static_cast<int>(i);
  table.cells.assign(groups.size(), std::vector<std::int32_t>(groups.size(), Resolve));

  for (const std::string& group : groups)
  {
    const Json::Value& entries = tableObject[group];
    if (!entries.isObject())
    {
      problems.push_back("the group " + Quoted(group) + " is not a JSON object; it keeps its defaults");
      continue;
    }
    for (const std::string& other : entries.getMemberNames())
    {
      const Json::Value& value = entries[other];
      if (!value.isString())
      {
        problems.push_back("the entry " + Quoted(other) + " of the group " + Quoted(group) +
                           " is not a string; it is ignored");
        continue;
      }
      const std::string text = value.asString();
      // Other text leaves the cell alone, so "Resolve" does not undo an earlier "Ignore" for the
      // same pair. Between "Ignore" and "Detect" the later group's entry wins.
      if (text == "Ignore")
        table.Set(group, other, Ignore);
      else if (text == "Detect")
        table.Set(group, other, Detect);
    }
  }
  return true;
}

// Writes both halves, so CellAt gives the same answer in either order.
void CollisionTable::Set(const std::string& groupA, const std::string& groupB, Cell cell)
{
  const int a = IndexOf(groupA);
  const int b = IndexOf(groupB);
  cells[a][b] = cell;
  cells[b][a] = cell;
}

std::int32_t CollisionTable::Lookup(const std::string& groupA, const std::string& groupB)
{
  const int a = IndexOf(groupA);
  return CellAt(a, IndexOf(groupB));
}

int CollisionTable::IndexOf(const std::string& group)
{
  // operator[] inserts a missing name with value 0, which is a valid row because Build refuses a
  // table without groups.
  return groupIndex[group];
}
