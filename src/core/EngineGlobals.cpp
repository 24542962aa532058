/*
 * Gives the shared values their state before start-up: no window or context, clocks at zero, and
 * quit true until Context::Init clears it.
 */
#include "core/EngineGlobals.h"

namespace EngineGlobals
{
bool quit = true;
float aspectRatio = 1.0f;
int drawableWidth = 0;
int drawableHeight = 0;
int windowWidth = 0;
int windowHeight = 0;
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool contextExists = false;
bool fullscreen = false;
std::uint32_t ticks = 0;
std::uint32_t previousTicks = 0;
int deltaMilliseconds = 0;
float dt = 0.0f;
float totalTime = 0.0f;
InputManager* inputManager = nullptr;
AudioSystem* audioSystem = nullptr;
}
