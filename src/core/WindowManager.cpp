#include "core/WindowManager.h"

#include <SDL2/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace
{
// The window a property of `window` names, or None.
Window NamedWindow(Display* display, Window window, Atom property)
{
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
        Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<Window*>(data);
  if (data)
    XFree(data);
  return named;
}
}

bool WindowManagerRuns()
{
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0)
    return true;
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return true;
  // A window manager that follows the freedesktop hints names a window of its own on the root window, and
  // that window names itself; a window left by one that has gone does not.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  bool runs = false;
  if (check != None)
  {
    const Window own = NamedWindow(display, DefaultRootWindow(display), check);
    runs = own != None && NamedWindow(display, own, check) == own;
  }
  XCloseDisplay(display);
  return runs;
}
