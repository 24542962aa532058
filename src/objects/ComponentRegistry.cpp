/*
 * Maps component names to the functions that build them from JSON, and to the names each must
 * stand beside. Register fills the reader table, which GetReader and Names consult; the dependency
 * table is fixed.
 */
#include "objects/ComponentRegistry.h"

#include <map>

namespace
{
// Constructed on first use, so registrations from any translation unit find it ready.
std::map<std::string, ComponentReader>& Readers()
{
  static std::map<std::string, ComponentReader> readers;
  return readers;
}

const std::map<std::string, std::vector<std::string>>& Dependencies()
{
  static const std::map<std::string, std::vector<std::string>> dependencies{
    {"Sprite", {"Transform"}},
    {"Physics", {"Transform"}},
    {"Collider", {"Physics"}},
    {"CharacterController", {"Collider"}},
    {"LevelSwitcher", {"Collider"}},
  };
  return dependencies;
}
}

namespace ComponentRegistry
{
ComponentReader GetReader(const std::string& name)
{
  return Readers().at(name);
}

std::vector<std::string> GetDependencies(const std::string& name)
{
  // Only direct requirements are returned: "Collider" gives "Physics", not the "Transform" that
  // "Physics" needs in turn.
  auto found = Dependencies().find(name);
  return found == Dependencies().end() ? std::vector<std::string>{} : found->second;
}

std::vector<std::string> Names()
{
  std::vector<std::string> names;
  for (const auto& entry : Readers())
    names.push_back(entry.first);
  return names;
}

bool Register(const std::string& name, ComponentReader reader)
{
  // A second registration under the same name replaces the first.
  Readers()[name] = reader;
  return true;
}
}
