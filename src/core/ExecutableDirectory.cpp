/*
 * Asks SDL for the directory; when that or the change fails, the program carries on where it was
 * started.
 */
#include "core/ExecutableDirectory.h"

#include <SDL2/SDL.h>
#include <iostream>
#include <unistd.h>

void ChangeToExecutableDirectory()
{
  char* base = SDL_GetBasePath();
  if (!base)
    return;
  if (chdir(base) != 0)
    std::cout << "Could not change to the game's directory " << base << std::endl;
  SDL_free(base);
}
