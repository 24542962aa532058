#include "core/ExecutableDirectory.h"
#include "core/Game.h"

int main(int, char**)
{
  ChangeToExecutableDirectory();
  Game game;
  return game.Run();
}
