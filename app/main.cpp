#include "core/Game.h"

#include <SDL2/SDL.h>
#include <unistd.h>

// Content is read relative to the executable, so the game runs the same from any working directory.
static void ChangeToExecutableDirectory()
{
  if (char* base = SDL_GetBasePath())
  {
    if (chdir(base) != 0)
      SDL_Log("Could not change to the game's directory %s", base);
    SDL_free(base);
  }
}

int main(int, char**)
{
  ChangeToExecutableDirectory();
  Game game;
  return game.Run();
}
