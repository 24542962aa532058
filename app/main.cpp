#include "core/Error.h"
#include "core/ExecutableDirectory.h"
#include "core/Game.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
  // Paths on the command line are the user's, relative to where the game was started.
  Game game;
  game.ReadArguments(std::vector<std::string>(argv + 1, argv + argc));
  ChangeToExecutableDirectory();
  try
  {
    return game.Run();
  }
  catch (const Error& error)
  {
    // A game that cannot start (no display, no OpenGL 3.3) says why and fails, rather than aborting.
    std::cout << error;
    return EXIT_FAILURE;
  }
}
