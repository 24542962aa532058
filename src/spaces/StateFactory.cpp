/*
 * Builds states through registered makers and keeps one flag per type saying whether it is taken.
 * Create refuses a type that is taken, while levels and transitions skip that check. Every state
 * made here goes through Claim, which takes the slot that Release later gives back.
 */
#include "spaces/StateFactory.h"

#include "core/Error.h"
#include "spaces/DriverInventory.h"
#include "spaces/State.h"

#include <array>
#include <iostream>
#include <map>
#include <string>

namespace
{
std::array<bool, StateTypeCount>& Exists()
{
  static std::array<bool, StateTypeCount> exists{};
  return exists;
}

// A function-local static is built on first use, so registrations from other files' static
// initialisers work whatever order those files start in.
std::map<int, StateFactory::Maker>& Makers()
{
  static std::map<int, StateFactory::Maker> makers{{DriverInventoryState, [] { return new DriverInventory; }}};
  return makers;
}

StateFactory::LevelMaker& LevelMakerSlot()
{
  static StateFactory::LevelMaker maker;
  return maker;
}

StateFactory::TransitionMaker& TransitionMakerSlot()
{
  static StateFactory::TransitionMaker maker;
  return maker;
}

bool HasOwnClass(StateType type)
{
  return (type >= MenuPauseState && type <= DriverInventoryState) || type == DialogueOverlayState;
}

// A type whose class is not linked in makes an empty layer rather than failing the push, and says so:
// a silent blank space looks like a frozen game.
State* Make(StateType type)
{
  auto found = Makers().find(type);
  // An empty maker counts as none, because calling an empty std::function throws.
  if (found != Makers().end() && found->second)
    return found->second();
  std::cout << "No state class is registered for state type " << static_cast<int>(type) << "." << std::endl;
  return new State;
}

State* Claim(State* state, StateType type)
{
  state->type = type;
  state->holdsSlot = true;
  Exists()[type] = true;
  return state;
}
}

namespace StateFactory
{
State* Create(StateType type)
{
  if (type < 0 || type >= StateTypeCount)
  {
    Error error("StateFactory", "Create");
    error.Add("The StateType " + std::to_string(static_cast<int>(type)) + " does not exist.");
    throw error;
  }
  if (Exists()[type])
  {
    Error error("StateFactory", "Create");
    error.Add("Multiple forms of the same StateType cannot exist.");
    throw error;
  }
  // Types 0 and 14 have no class of their own and borrow the main menu's maker, but Claim takes
  // the slot of the type asked for: Create(DefaultMenuState) marks 14, not 2.
  return Claim(Make(HasOwnClass(type) ? type : MenuMainState), type);
}

State* CreateLevel(const std::string& levelPath)
{
  State* level = LevelMakerSlot() ? LevelMakerSlot()(levelPath) : new State;
  return Claim(level, LevelState);
}

State* CreateTransition(const TransitionInfo& info)
{
  State* transition = TransitionMakerSlot() ? TransitionMakerSlot()(info) : new State;
  return Claim(transition, TransitionState);
}

bool StateExists(StateType type)
{
  return type >= 0 && type < StateTypeCount && Exists()[type];
}

void Release(State* state)
{
  // A space releases its state when queued for removal and again in EndState; by then a newer
  // state of the same type may have the slot, which the second call must not free.
  if (!state || !state->holdsSlot)
    return;
  state->holdsSlot = false;
  Exists()[state->type] = false;
}

void ResetExists()
{
  Exists().fill(false);
}

bool RegisterMaker(StateType type, Maker maker)
{
  Makers()[type] = std::move(maker);
  // Returning a value lets the initialiser of a namespace-scope constant make the call, as
  // Transition.cpp does.
  return true;
}

bool RegisterLevelMaker(LevelMaker maker)
{
  LevelMakerSlot() = std::move(maker);
  return true;
}

Maker GetMaker(StateType type)
{
  auto found = Makers().find(type);
  return found == Makers().end() ? Maker{} : found->second;
}

bool RegisterTransitionMaker(TransitionMaker maker)
{
  TransitionMakerSlot() = std::move(maker);
  return true;
}
}
