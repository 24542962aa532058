#include "core/WindowManager.h"

// gtest first: Xlib's macros (None, Bool) would rename what gtest declares.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

// Plays the part of a window manager on the test's display by writing the hints one leaves: the root
// window names a window, and that window names itself.
class WindowManagerTest : public testing::Test
{
protected:
  void SetUp() override
  {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
      GTEST_SKIP() << "not on X11";
    if (WindowManagerRuns())
      GTEST_SKIP() << "a window manager runs here, and the test would overwrite its hints";
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    root = DefaultRootWindow(display);
    check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    own = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  }

  void TearDown() override
  {
    if (display)
    {
      XDeleteProperty(display, root, check);
      XDestroyWindow(display, own);
      XCloseDisplay(display);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Name(Window on, Window named)
  {
    XChangeProperty(display, on, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&named), 1);
    XSync(display, False);
  }

  Display* display = nullptr;
  Window root = None;
  Window own = None;
  Atom check = None;
};

TEST_F(WindowManagerTest, OnlyARootThatNamesAWindowNamingItselfMeansAManagerRuns)
{
  EXPECT_FALSE(WindowManagerRuns()) << "no hints at all";
  Name(root, own);
  EXPECT_FALSE(WindowManagerRuns()) << "the named window says nothing: its manager has gone";
  Name(own, root);
  EXPECT_FALSE(WindowManagerRuns()) << "the named window names another";
  Name(own, own);
  EXPECT_TRUE(WindowManagerRuns());
}
