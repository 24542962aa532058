#include "core/Context.h"

#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "core/WindowIcon.h"
#include "core/WindowManager.h"

#include <GL/glew.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
bool OnOffscreenDriver()
{
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") == 0;
}

// With a display to show on, SDL now and then fails to reach it when the window is made again in the same
// process, and falls back on its offscreen driver, whose window nobody sees; another try reaches it. The
// offscreen driver stays when nothing else is there or it is asked for.
void InitVideo()
{
  SDL_Init(SDL_INIT_VIDEO);
  const bool displayNamed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool offscreenAsked = asked && std::strcmp(asked, "offscreen") == 0;
  for (int retry = 0; retry < 3 && displayNamed && !offscreenAsked && OnOffscreenDriver(); ++retry)
  {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
}

constexpr SDL_Rect TunedWindow{30, 30, 1280, 720};
// A window left at most this share of the screen, so that a window manager's title bar and a desktop's
// panel leave it whole on the screen.
constexpr float WindowedShare = 0.9f;

// With no window manager nobody makes the window fullscreen: made at the windowed size, it would keep that
// size while SDL reports the desktop's, and the picture would fill only a corner of it. Made at the
// desktop's size it covers the screen with or without one.
SDL_Rect DesktopArea()
{
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
    return TunedWindow;
  return {0, 0, desktop.w, desktop.h};
}

// The window the game leaves full screen for: 1280 x 720 at (30, 30), or on a screen too small for that,
// the largest 16:9 window that fits the share of it, in its middle.
SDL_Rect WindowedArea()
{
  const SDL_Rect desktop = DesktopArea();
  const float room = std::min(WindowedShare * static_cast<float>(desktop.w) / static_cast<float>(TunedWindow.w),
                              WindowedShare * static_cast<float>(desktop.h) / static_cast<float>(TunedWindow.h));
  if (room >= 1.0f)
    return TunedWindow;
  const int width = static_cast<int>(static_cast<float>(TunedWindow.w) * room);
  const int height = static_cast<int>(static_cast<float>(TunedWindow.h) * room);
  return {desktop.x + (desktop.w - width) / 2, desktop.y + (desktop.h - height) / 2, width, height};
}

void Place(const SDL_Rect& area)
{
  SDL_SetWindowSize(EngineGlobals::window, area.w, area.h);
  SDL_SetWindowPosition(EngineGlobals::window, area.x, area.y);
}
}

namespace Context
{
void Init()
{
  if (EngineGlobals::contextExists)
  {
    Error error("Context", "Init");
    error.Add("A Context already exists.");
    error.Add("Only one context can exist at a time.");
    throw error;
  }

  // SDL would turn SIGINT and SIGTERM into a quit event, which the game does not act on; without its
  // handlers Ctrl+C in a terminal and a system shutdown end the process as they end any other.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  InitVideo();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);

  // With no window manager nobody answers a request for fullscreen, and SDL waits a tenth of a second for
  // the answer when the window is made and again when it goes; made at the desktop's size, the window
  // covers the screen anyway.
  const Uint32 fullscreenFlag = WindowManagerRuns() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  const Uint32 flags = fullscreenFlag | SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_INPUT_FOCUS |
                       SDL_WINDOW_MOUSE_FOCUS;
  const SDL_Rect screen = DesktopArea();
  EngineGlobals::window = SDL_CreateWindow("Hullrun", screen.x, screen.y, screen.w, screen.h, flags);
  EngineGlobals::fullscreen = true;
  if (!EngineGlobals::window)
  {
    SDL_Quit();
    Error error("Context", "CreateContext");
    error.Add("SDL window creation failed.");
    throw error;
  }
  // Kept for the switch to a window; a fullscreen window only stores them.
  if (fullscreenFlag)
    Place(WindowedArea());

  WindowIcon::Set(EngineGlobals::window, WindowIcon::Picture);
  EngineGlobals::context = SDL_GL_CreateContext(EngineGlobals::window);
  UpdateViewport();

  glewExperimental = GL_TRUE;
  if (glewInit() != GLEW_OK)
  {
    SDL_Quit();
    Error error("Context", "Init");
    error.Add("glew initialization failed.");
    throw error;
  }

  // Adaptive where the driver has it, so a late frame is shown at once rather than a refresh later.
  if (SDL_GL_SetSwapInterval(-1) != 0)
    SDL_GL_SetSwapInterval(1);

  EngineGlobals::contextExists = true;
  EngineGlobals::quit = false;
  glGetError();
}

void UpdateViewport()
{
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(EngineGlobals::window, &width, &height);
  EngineGlobals::drawableWidth = width;
  EngineGlobals::drawableHeight = height;
  SDL_GetWindowSize(EngineGlobals::window, &EngineGlobals::windowWidth, &EngineGlobals::windowHeight);
  // A minimised window reports a zero height; keep the last ratio rather than divide by zero.
  if (height > 0)
    EngineGlobals::aspectRatio = static_cast<float>(width) / static_cast<float>(height);
  glViewport(0, 0, width, height);
}

void ToggleFullscreen()
{
  const bool full = !EngineGlobals::fullscreen;
  // With no window manager nobody makes the window full screen: it is made to cover the screen as it did
  // when it opened, before SDL takes it for full screen and only stores a size.
  if (full && !WindowManagerRuns())
    Place(DesktopArea());
  SDL_SetWindowFullscreen(EngineGlobals::window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Leaving full screen, the window system gives the window back the size it was first shown at, which is
  // the screen's (the game opens full screen), and a title bar pushes its bottom off the screen: it is given
  // the windowed size.
  if (!full)
    Place(WindowedArea());
  UpdateViewport();
  EngineGlobals::fullscreen = full;
}

bool SwapWaitsForDisplay()
{
  return SDL_GL_GetSwapInterval() != 0;
}

int RefreshRate()
{
  constexpr int Unsaid = 60;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(EngineGlobals::window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
    return Unsaid;
  return mode.refresh_rate;
}

void Shutdown()
{
  SDL_GL_DeleteContext(EngineGlobals::context);
  SDL_DestroyWindow(EngineGlobals::window);
  SDL_Quit();
  EngineGlobals::context = nullptr;
  EngineGlobals::window = nullptr;
  EngineGlobals::contextExists = false;
}
}
