#pragma once

#include "graphics/Camera.h"
#include "graphics/Renderer.h"
#include "objects/Event.h"
#include "spaces/SpaceID.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class State;

// One layer of the game: a state with its objects, a camera, a renderer and space-level listeners.
class Space
{
public:
  // Takes ownership of the state; adds this space's renderer and camera to the end of the renderer pool.
  Space(SpaceID id, State* state);
  ~Space();
  Space(const Space&) = delete;
  Space& operator=(const Space&) = delete;

  // Stores id in the state and its objects, then loads and initialises it.
  void Start();
  void SetNextState(State* next);
  // Sends "FrameStart", runs the state and its objects, then sends "FrameEnd". False once the game should
  // stop (a quit was requested or the state said so).
  bool Update();

  void AddListener(const std::string& eventName, Listener listener, const void* id);
  void RemoveListener(const std::string& eventName, const void* id);
  void Dispatch(Event* event);

  // Converts a mouse position in window points to world coordinates in place.
  void ScreenToWorld(float xy[2]);

  SpaceID id;
  State* state;
  State* nextState = nullptr;
  Camera camera;
  Renderer renderer;
  bool paused = false;
  bool quitRequested = false;
  std::map<std::string, std::vector<std::pair<Listener, const void*>>> listeners;

private:
  void EndState();
  void DiscardNextState();
};
