#include "core/ExecutableDirectory.h"
#include "core/Game.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
  ChangeToExecutableDirectory();
  Game game;
  game.ReadArguments(std::vector<std::string>(argv + 1, argv + argc));
  return game.Run();
}
