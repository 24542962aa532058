/*
 * Holds the process-wide collision tables and fills them from a directory. Each matching file is
 * parsed, built into a local table and stored under its first member's name. Pair lookups then go
 * to the table whose name sorts first, whatever order the files were read in.
 */
#include "physics/CollisionTable.h"

#include "objects/JsonFile.h"

#include <filesystem>
#include <iostream>

namespace
{
const char* const TablesDirectory = "Resources/tables/";

void ReportTableProblems(const std::string& path, const std::vector<std::string>& problems)
{
  for (const std::string& problem : problems)
    std::cout << "Collision table file " << path << ": " << problem << std::endl;
}

// Parses one file into the registry; false when it did not parse, which ends the loading.
bool LoadTableFile(const std::string& path)
{
  Json::Value root;
  if (!ReadJsonFile(path, root, MessagesOnly))
    return false;
  if (!root.isObject() || root.empty())
  {
    ReportTableProblems(path, {root.isObject() ? "the file holds an empty object, no table"
                                               : "the file's root is not a JSON object"});
    // True although nothing was stored: the file did parse, so loading goes on with the next one.
    return true;
  }
  // Keys come sorted byte-wise; the first one names the table and any further members are ignored.
  const std::string name = root.getMemberNames().front();
  CollisionTable table;
  std::vector<std::string> problems;
  const bool built = CollisionTable::Build(root[name], table, problems);
  ReportTableProblems(path, problems);
  // Only a finished table is stored, and it replaces an earlier one of the same name.
  if (built)
    CollisionTables()[name] = std::move(table);
  return true;
}
}

std::map<std::string, CollisionTable>& CollisionTables()
{
  // Created on the first call, so it is ready even for code that runs during static
  // initialisation.
  static std::map<std::string, CollisionTable> tables;
  return tables;
}

CollisionTable* FirstCollisionTable()
{
  auto& tables = CollisionTables();
  // The map is ordered by name: loading "Arena" after "World" makes "Arena" the table in use.
  return tables.empty() ? nullptr : &tables.begin()->second;
}

std::int32_t CollisionCell(const std::string& groupA, const std::string& groupB)
{
  CollisionTable* table = FirstCollisionTable();
  return table ? table->Lookup(groupA, groupB) : CollisionTable::Resolve;
}

void LoadCollisionTables(const std::string& directory)
{
  // The error code overloads report a missing or unreadable directory here instead of throwing,
  // which ends the loop and leads to the message below.
  std::error_code fault;
  std::filesystem::directory_iterator entry(directory, fault);
  for (; !fault && entry != std::filesystem::directory_iterator(); entry.increment(fault))
  {
    const std::string fileName = entry->path().filename().string();
    // Kept apart from fault, so a failed type query does not end the listing; is_directory then
    // returns false and the file is still tried.
    std::error_code kindFault;
    if (fileName.find(".table") == std::string::npos || entry->is_directory(kindFault))
      continue;
    if (!LoadTableFile((std::filesystem::path(directory) / fileName).string()))
      return;
  }
  if (fault)
    std::cout << "Could not list the collision tables in " << directory << ": " << fault.message() << std::endl;
}

void LoadCollisionTables()
{
  LoadCollisionTables(TablesDirectory);
}
