#pragma once

#include <json/json.h>
#include <string>
#include <vector>

class Component;

using ComponentReader = Component* (*)(Json::Value value);

namespace ComponentRegistry
{
// The reader registered under a name; std::out_of_range for a name that is not registered.
ComponentReader GetReader(const std::string& name);
// A copy of the names that must stand beside the named component; empty for most names.
std::vector<std::string> GetDependencies(const std::string& name);
// Every registered name, in byte order.
std::vector<std::string> Names();

// Called from static initialisers only, one per component class.
bool Register(const std::string& name, ComponentReader reader);
}

// Placed once in a component's source file: registers its reader before main runs.
#define REGISTER_COMPONENT_READER(NAME, READER) \
  static const bool registered_##READER = ComponentRegistry::Register(NAME, READER)
