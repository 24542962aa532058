#pragma once

#include "objects/ObjectManager.h"
#include "spaces/SpaceID.h"
#include "spaces/StateType.h"

#include <vector>

class TileMap;

// What a space runs. Slots, in order: Load, Initialize, Update, Shutdown, Unload.
class State
{
public:
  State() = default;
  virtual ~State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  virtual void Load() {}
  virtual void Initialize() {}
  // False ends the main loop.
  virtual bool Update() { return true; }
  virtual void Shutdown() {}
  virtual void Unload() {}
  // Whether what the state shows is laid out along the window's bottom edge, as an overlay of gauges is,
  // so that a window narrower than 16:9 shows its extra height above it.
  virtual bool LaidOutAlongTheBottom() const { return false; }

  ObjectManager objects;
  SpaceID space = NoSpace;
  std::vector<TileMap*> tileMaps;
  StateType type = DefaultMenuState;
  // True while this state occupies its type's "exists" slot; releasing twice frees the slot once.
  bool holdsSlot = false;
};
