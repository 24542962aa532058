#pragma once

#include "objects/Component.h"
#include "spaces/StateType.h"

#include <json/json.h>
#include <string>

// The exit of a level: when the player's boat touches it (or on Left Ctrl + N) it fades through a
// transition to the next level file, or to the credits when it names none. It fires once.
class LevelSwitcher : public Component
{
public:
  explicit LevelSwitcher(std::string level);
  void Update() override;

  // The state opened when there is no level to load; not consulted when there is one.
  StateType stateType;
  std::string level;
  bool hasLevel;
  bool switched = false;

private:
  bool TouchedByPlayer() const;
  void Switch();
};

Component* ReadLevelSwitcher(Json::Value value);
