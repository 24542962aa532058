#pragma once

#include "core/InputScript.h"
#include "spaces/StateType.h"

#include <string>
#include <vector>

// The program's life: start every service in order, run frames until asked to stop, shut down in order.
class Game
{
public:
  // The command line after the program's name, read before the program moves into its own folder:
  // "--test-level" opens the test level instead of the splash screen, a path ending in ".lvl" opens that
  // level straight away, "--script FILE" plays that recorded script (see InputScript) at a fixed step
  // and ends with it; any other argument is named on one line and otherwise ignored.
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
  // Writes the window's picture to this PNG file while the next frame is drawn.
  void CaptureNextFrame(const std::string& path);
  // StartUp, then the script or frames while neither the quit flag nor a space says stop, Shutdown;
  // 1 without starting when the script named on the command line can not be read, 0 without starting when
  // the usage was asked for.
  int Run();

  // The state start-up opens: the splash screen unless the command line asks for another.
  StateType firstState = SplashScreenState;
  // A level file named on the command line; it wins over firstState when it loads.
  std::string firstLevelPath;

private:
  // The named level when it can be read, else the first state (after one line saying why).
  void PushFirstSpace();
  void ReadScript(const std::string& path);

  std::vector<ScriptCommand> script;
  bool playsScript = false;
  // A script that could not be read: Run says why and starts nothing.
  bool argumentsFailed = false;
  // Asked for the usage, which is printed: Run starts nothing.
  bool helpShown = false;
  std::string pendingPicture;
  // Whether the archetypes' sprite pictures and the first level's were handed to the background decoder,
  // which waits for the first frame so as not to slow it.
  bool picturesQueued = false;
  // Input, removals, space updates, audio, render and swap with dt already set.
  bool Step(float dt);
};
