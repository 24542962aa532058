#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// A named message; kinds that carry data derive from it and add fields after the name.
struct Event
{
  explicit Event(std::string name) : name(std::move(name)) {}
  virtual ~Event() = default;
  std::string name;
};

using Listener = std::function<void(Event*)>;

// Names of the game's data-carrying events, shared by senders and listeners.
extern const std::string EnemyDamagedEvent;
extern const std::string EnemyDeadEvent;
