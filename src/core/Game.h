#pragma once

#include "spaces/StateType.h"

#include <string>
#include <vector>

// The program's life: start every service in order, run frames until asked to stop, shut down in order.
class Game
{
public:
  // The command line after the program's name: "--test-level" opens the test level instead of the
  // first level; any other argument is named on one line and otherwise ignored.
  void ReadArguments(const std::vector<std::string>& arguments);
  // Ends by pushing the first state.
  void StartUp();
  // The drawing services in their start-up order (blending, quads, programs, frame buffer), once a
  // context exists; StopGraphics releases them in the reverse order.
  static void StartGraphics();
  static void StopGraphics();
  // One frame timed by the clock; false when a space asked the game to stop.
  bool RunFrame();
  // The same frame with dt fixed at fixedDt seconds (totalTime advances by it), so tests and bots step
  // the real loop deterministically. The clock is still read, so a timed frame after it counts only its
  // own time.
  bool RunFrame(float fixedDt);
  void Shutdown();
  // StartUp, frames while neither the quit flag nor a space says stop, Shutdown.
  int Run();

  // The state start-up opens: the first level unless the command line asks for another.
  StateType firstState = LevelState;

private:
  // Input, removals, space updates, audio, render and swap with dt already set.
  bool Step(float dt);
};
