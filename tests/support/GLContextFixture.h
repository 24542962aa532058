#pragma once

#include "core/Context.h"
#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "core/Game.h"
#include "graphics/GraphicPool.h"
#include "graphics/RenderPool.h"
#include "graphics/ShaderPool.h"
#include "graphics/TextureCache.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"

#include <GL/glew.h>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

// A live window and OpenGL context for tests that draw (run under Xvfb with a 1280x720 screen).
// The context is made once per test process and destroyed at exit; every test gets fresh graphic,
// shader and render pools and leaves them torn down in the order the game shuts down, with the spaces
// and textures it made (they hold OpenGL objects of this context). A test whose set-up found no context
// tears nothing down.
class GLContextFixture : public ::testing::Test
{
public:
  using Pixel = std::array<int, 4>;

  // Reads one pixel of the window's back buffer; (0, 0) is the bottom-left corner.
  static Pixel ReadPixel(int x, int y)
  {
    unsigned char rgba[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
  }

  // Clears the window to black the way the main loop does after each swap.
  static void ClearWindow()
  {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

protected:
  void SetUp() override
  {
    ASSERT_TRUE(EnsureContext()) << "No OpenGL context: run the tests under xvfb-run.";
    Game::StartGraphics();
    graphicsStarted = true;
    ClearWindow();
    glGetError();
  }

  void TearDown() override
  {
    if (!graphicsStarted)
      return;
    SpaceManager::Clear();
    StateFactory::ResetExists();
    Game::StopGraphics();
    glGetError();
  }

private:
  bool graphicsStarted = false;

  static bool EnsureContext()
  {
    static bool ready = false;
    static bool attempted = false;
    if (attempted)
      return ready;
    attempted = true;
    try
    {
      Context::Init();
      ready = true;
      std::atexit([] {
        if (EngineGlobals::contextExists)
          Context::Shutdown();
      });
    }
    catch (const Error& error)
    {
      std::cout << error;
    }
    return ready;
  }
};
