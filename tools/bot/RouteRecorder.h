#pragma once

#include "Armourer.h"
#include "BoatView.h"
#include "Engineer.h"
#include "Gunner.h"
#include "Helm.h"
#include "ScriptWriter.h"

#include <string>

class Game;

// Plays a started level to its exit with the bot's crew at a fixed step, one frame at a time, and keeps
// every input it gives as a script.
class RouteRecorder
{
public:
  RouteRecorder(Way way, bool trace) : helm(std::move(way)), trace(trace) {}

  // The script once the next level (or the credits) has opened; raises an Error saying where the boat
  // was and how much health it had when it sank, the game stopped, or `seconds` ran out.
  std::string Record(Game& game, float seconds);

private:
  ScriptWriter::Inputs Decide();
  glm::ivec2 WindowPoint(const glm::vec2& world) const;
  void Trace(int frame) const;
  [[noreturn]] void Fail(const std::string& what, int frame) const;

  BoatView view;
  Helm helm;
  Gunner gunner;
  Engineer engineer;
  Armourer armourer;
  ScriptWriter writer;
  bool trace;
  // The boat as last seen alive.
  glm::vec2 lastPosition{0.0f};
  float lastHealth = 0.0f;
};
