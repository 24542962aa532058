#pragma once

#include <GL/glew.h>

class ShaderScreen;

// The off-screen frame every space draws into, and the per-frame render: the water, then each
// space's renderer in space order, each composited over the window.
class RenderPool
{
public:
  // Creates the frame buffer at the drawable size; a fault is printed and start-up goes on.
  static void Initialize();
  static void Render();
  // Deletes the frame buffer and its attachments (shutdown).
  static void Shutdown();

  static GLuint frameBuffer;
  static GLuint frameTexture;
  static GLuint renderBuffer;
  static int frameWidth;
  static int frameHeight;
  static ShaderScreen* screenShader;

private:
  static void CreateFrameBuffer();
  static void GenerateFrameTexture();
  static void AllocateStorage();
  static void DrawWater();
  static void Composite();
};
