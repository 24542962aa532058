#include "Armourer.h"

Armourer::Armourer()
{
  // Right twice from the machine gun is the rail gun; Return takes it, and Return fits it to the slot under
  // the highlight, the first (the rear port mount). Return again takes it once more, Left wraps round to
  // the last slot (the rear starboard mount), Return fits it.
  for (const SDL_Scancode key : {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN,
                                 SDL_SCANCODE_RETURN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RETURN})
    taps.Add({key});
}
