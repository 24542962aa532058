/*
 * Plays the level frame by frame until it ends in arrival or an Error. Each pass of the loop
 * checks the space stack for an outcome, turns the boat's view into crew orders, sends them
 * through the writer and only then runs the game for one fixed step. Helm steers first, and its
 * state feeds the gunner and the engineer. The writer collects the script along the way, and its
 * text is handed back only on arrival.
 */
#include "RouteRecorder.h"

#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "core/Game.h"
#include "core/InputScript.h"
#include "graphics/WindowFit.h"
#include "spaces/Level.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/State.h"
#include "status/EnergyDistribution.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace
{
// Frames run after the next level opens, so a replay a frame late still gets there.
constexpr int SettleFrames = 30;

bool Shown(StateType type)
{
  const auto& spaces = SpaceManager::Spaces();
  return std::any_of(spaces.begin(), spaces.end(), [type](const Space* space) { return space->state->type == type; });
}

// Empty when no space is open or the bottom one is not a Level; Record does not take an empty path
// for an arrival.
std::string BottomLevelPath()
{
  const auto& spaces = SpaceManager::Spaces();
  const auto* level = spaces.empty() ? nullptr : dynamic_cast<const Level*>(spaces.front()->state);
  return level ? level->levelPath : std::string();
}

std::string Seconds(int frame)
{
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << static_cast<float>(frame) * InputScript::FrameTime << " s";
  return text.str();
}
}

std::string RouteRecorder::Record(Game& game, float seconds)
{
  const std::string startLevel = BottomLevelPath();
  const int lastFrame = static_cast<int>(std::lround(seconds / InputScript::FrameTime));
  int settled = 0;
  for (int frame = 0; frame < lastFrame; ++frame)
  {
    // Tested before arrival, so a boat that sinks during the settling frames still fails the run.
    if (Shown(LoseScreenState))
      Fail("the boat sank", frame);
    const std::string bottom = BottomLevelPath();
    const bool arrived =
      Shown(EndCreditsScreenState) || (!bottom.empty() && bottom != startLevel && !Shown(TransitionState));
    // The count goes up before the test: 30 more frames run after the arrival is first seen, and
    // the 31st check returns without sending further input.
    if (arrived && ++settled > SettleFrames)
      return writer.Text();
    writer.Apply(Decide());
    if (trace && frame % 60 == 0)
      Trace(frame);
    if (!game.RunFrame(InputScript::FrameTime))
      Fail("the game stopped", frame);
    // Counted only after the frame has run, so the next change is written behind the right number
    // of frames.
    writer.FrameRan();
  }
  Fail("the boat did not reach the exit", lastFrame);
}

ScriptWriter::Inputs RouteRecorder::Decide()
{
  // Returned as they are, these make the writer release each held key and the fire button, while
  // the mouse stays put.
  ScriptWriter::Inputs inputs;
  // Once the gate is passed the screen fades: hands off until the next level is there.
  if (Shown(TransitionState) || !view.Look())
    return inputs;
  lastPosition = view.position;
  lastHealth = view.health;

  const Helm::Orders helmOrders = helm.Steer(view);
  if (helmOrders.throttle != 0)
    inputs.keys.insert(helmOrders.throttle > 0 ? SDL_SCANCODE_W : SDL_SCANCODE_S);
  if (helmOrders.steer != 0)
    inputs.keys.insert(helmOrders.steer > 0 ? SDL_SCANCODE_A : SDL_SCANCODE_D);

  // Comes after Steer, so the gunner works from the helm's state for this frame.
  const Gunner::Orders gunnerOrders = gunner.Aim(view, helm);
  if (gunnerOrders.aiming)
    inputs.mouse = WindowPoint(gunnerOrders.aim);
  inputs.fire = gunnerOrders.fire;
  // The guns get the energy once the boat has stopped: braking needs all the thrust there is.
  const bool stopped = helm.Holding() && glm::length(view.velocity) < Engineer::StoppedSpeed;
  // The keys form a set, so one asked for by two of the crew is pressed once.
  for (const auto& keys : {gunnerOrders.keys, engineer.Keys(stopped), armourer.Keys()})
    inputs.keys.insert(keys.begin(), keys.end());
  return inputs;
}

glm::ivec2 RouteRecorder::WindowPoint(const glm::vec2& world) const
{
  // The camera as the next frame's gunner will see it: it follows the boat at the end of each frame.
  view.level->camera.Update();
  const glm::vec4 clip =
    WindowFit::Projection(view.level->camera, EngineGlobals::aspectRatio) * glm::vec4(world, 0.0f, 1.0f);
  // Clip x from -1 to 1 becomes 0 to the window's width; y is flipped because window rows count
  // downwards, so clip y of 1 lands on row 0.
  return glm::ivec2(static_cast<int>(std::lround((clip.x + 1.0f) / 2.0f * EngineGlobals::windowWidth)),
                    static_cast<int>(std::lround((1.0f - clip.y) / 2.0f * EngineGlobals::windowHeight)));
}

void RouteRecorder::Trace(int frame) const
{
  const auto& energy = EnergyDistribution::energyLevels;
  std::cerr << std::fixed << std::setprecision(1) << Seconds(frame) << "  at (" << lastPosition.x << ", "
            << lastPosition.y << ")  speed " << glm::length(view.velocity) << " of " << helm.WantedSpeed()
            << "  waypoint " << helm.NextWaypoint() << (helm.Holding() ? " holding" : "") << "  health " << lastHealth
            << "  energy " << energy[0] << energy[1] << energy[2] << energy[3] << "  mount " << view.selectedMount
            << "\n";
}

void RouteRecorder::Fail(const std::string& what, int frame) const
{
  Error error("RouteRecorder", "Record");
  std::ostringstream line;
  line << what << " at " << Seconds(frame) << "; the boat was last seen at (" << lastPosition.x << ", "
       << lastPosition.y << ") with " << lastHealth << " health, heading for waypoint " << helm.NextWaypoint();
  error.Add(line.str());
  throw error;
}
