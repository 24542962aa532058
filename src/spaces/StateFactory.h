#pragma once

#include "spaces/StateType.h"
#include "spaces/TransitionInfo.h"

#include <functional>
#include <string>

class State;

// Makes states by type and keeps the table of which types exist.
namespace StateFactory
{
using Maker = std::function<State*()>;
using LevelMaker = std::function<State*(const std::string& levelPath)>;
using TransitionMaker = std::function<State*(const TransitionInfo& info)>;

// Throws when a state of the type exists already. Types outside 1–13 and 15 make the main menu.
State* Create(StateType type);
// A level for a file; type 5, without the existence check.
State* CreateLevel(const std::string& levelPath);
// A transition; type 0, without the existence check.
State* CreateTransition(const TransitionInfo& info);

bool StateExists(StateType type);
// Frees the slot the state holds, once.
void Release(State* state);
// Forgets every existing type (a fresh start for a new space stack).
void ResetExists();

// State classes register how they are made from static initialisers in their own files.
bool RegisterMaker(StateType type, Maker maker);
bool RegisterLevelMaker(LevelMaker maker);
bool RegisterTransitionMaker(TransitionMaker maker);
// The maker registered for a type (empty when none), so a caller can put it back after replacing it.
Maker GetMaker(StateType type);
}
