#pragma once

#include "spaces/SpaceManager.h"
#include "spaces/State.h"
#include "spaces/StateFactory.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// A state that logs every slot call as "<label>.<slot>".
class RecordingState : public State
{
public:
  RecordingState(std::string label, std::vector<std::string>& log) : label(std::move(label)), log(log) {}

  void Load() override { log.push_back(label + ".load"); }
  void Initialize() override { log.push_back(label + ".init"); }
  bool Update() override
  {
    log.push_back(label + ".update");
    if (onUpdate)
      onUpdate(*this);
    return result;
  }
  void Shutdown() override { log.push_back(label + ".shutdown"); }
  void Unload() override
  {
    log.push_back(label + ".unload");
    if (onUnload)
      onUnload(*this);
  }

  std::string label;
  std::vector<std::string>& log;
  std::function<void(RecordingState&)> onUpdate;
  std::function<void(RecordingState&)> onUnload;
  bool result = true;
};

// Makes the given state types record into one log for the length of a test, then restores the real
// makers and empties the space stack.
class RecordingStates
{
public:
  explicit RecordingStates(std::vector<StateType> types)
  {
    for (StateType type : types)
    {
      saved[type] = StateFactory::GetMaker(type);
      StateFactory::RegisterMaker(type, [this, type] {
        auto* state = new RecordingState("s" + std::to_string(static_cast<int>(type)), log);
        made.push_back(state);
        return state;
      });
    }
  }
  ~RecordingStates()
  {
    SpaceManager::Clear();
    StateFactory::ResetExists();
    for (auto& entry : saved)
      StateFactory::RegisterMaker(entry.first, entry.second);
  }

  // The most recent state made for a label such as "s2".
  RecordingState* Last(const std::string& label) const
  {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if ((*it)->label == label)
        return *it;
    return nullptr;
  }

  std::vector<std::string> log;
  std::vector<RecordingState*> made;

private:
  std::map<StateType, StateFactory::Maker> saved;
};
