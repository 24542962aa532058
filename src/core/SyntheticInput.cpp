/*
 * Each call fills a zeroed SDL event with one press, release or move and pushes it on SDL's queue,
 * where it waits until events are next polled.
 */
#include "core/SyntheticInput.h"

namespace SyntheticInput
{
void Key(SDL_Scancode scancode, bool down)
{
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Only the scancode is set; the key symbol stays zero.
  event.key.keysym.scancode = scancode;
  SDL_PushEvent(&event);
}

void MouseButton(Uint8 button, bool down)
{
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&event);
}

void MouseMove(int x, int y)
{
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}
}
