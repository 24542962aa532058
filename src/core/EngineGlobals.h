#pragma once

#include <SDL2/SDL.h>
#include <cstdint>

class InputManager;
class AudioSystem;

// Process-wide engine values, read by every subsystem; written only by their owners.
namespace EngineGlobals
{
extern bool quit;                // the frame loop ends when true; true until a context exists
extern float aspectRatio;        // drawable width / drawable height
extern int drawableWidth;
extern int drawableHeight;
extern int windowWidth;          // window size in points, the unit of mouse positions
extern int windowHeight;
extern SDL_Window* window;
extern SDL_GLContext context;
extern bool contextExists;
extern bool fullscreen;
extern std::uint32_t ticks;          // SDL_GetTicks() at the start of this frame
extern std::uint32_t previousTicks;
extern int deltaMilliseconds;
extern float dt;                     // seconds of the last frame
extern float totalTime;              // running sum of dt
extern InputManager* inputManager;
extern AudioSystem* audioSystem;
}
