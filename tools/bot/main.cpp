// route_recorder LEVEL.lvl WAY.txt OUT.script [--trace]
//
// Starts the game on the level as `hullrun LEVEL.lvl --script FILE` does (same seed for the dice), lets the
// bot's crew play it along the way (see export_way.py) to the exit at the script's fixed step, and writes
// every input it gave to OUT.script. The level is named relative to the game's folder, as the game sees
// it ("Resources/levels/Level1.lvl"); the other files relative to where this is started. --trace prints
// the boat's progress every second. Fails (exit status 1), leaving OUT.script alone, when the boat does
// not get through.
#include "RouteRecorder.h"
#include "Way.h"

#include "core/Error.h"
#include "core/ExecutableDirectory.h"
#include "core/Game.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Game time the bot gets to reach the exit.
constexpr float TimeLimit = 120.0f;

// A played script seeds the dice with a fixed number; the game started with an empty one does the same.
std::string WriteEmptyScript()
{
  const std::filesystem::path path =
    std::filesystem::temp_directory_path() / ("route_recorder_" + std::to_string(getpid()) + ".script");
  std::ofstream(path) << "# The recorder starts the game as a played script does.\n";
  return path.string();
}

int Record(const std::string& levelPath, const std::string& wayPath, const std::string& outputPath, bool trace)
{
  RouteRecorder recorder(Way::Read(wayPath), trace);
  const std::string emptyScript = WriteEmptyScript();
  ChangeToExecutableDirectory();
  Game game;
  game.ReadArguments({levelPath, "--script", emptyScript});
  std::filesystem::remove(emptyScript);
  game.StartUp();
  std::string script;
  try
  {
    script = recorder.Record(game, TimeLimit);
  }
  catch (const Error&)
  {
    game.Shutdown();
    throw;
  }
  game.Shutdown();
  std::ofstream output(outputPath);
  output << "# " << levelPath << " to its exit, recorded by tools/bot (scripts/record-bots.sh): "
         << "throttle, rudder, energy, weapons and aim.\n"
         << script;
  if (!output)
  {
    std::cerr << "Could not write " << outputPath << "\n";
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
}

int main(int argc, char** argv)
{
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool trace = arguments.size() == 4 && arguments[3] == "--trace";
  if (arguments.size() != 3 && !trace)
  {
    std::cerr << "usage: route_recorder LEVEL.lvl WAY.txt OUT.script [--trace]\n";
    return EXIT_FAILURE;
  }
  try
  {
    return Record(arguments[0], std::filesystem::absolute(arguments[1]).string(),
                  std::filesystem::absolute(arguments[2]).string(), trace);
  }
  catch (const Error& error)
  {
    std::cerr << error;
    return EXIT_FAILURE;
  }
}
