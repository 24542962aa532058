#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

class Camera;
class Renderer;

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

  // Savings that leave every pixel as it was; a benchmark or a test turns one off to compare.
  // blitWater: the water is copied into the window rather than drawn through the screen program.
  // trimSpaces: a space's frame is cleared and composited only where it draws, and not at all when it
  // draws nothing.
  static bool blitWater;
  static bool trimSpaces;
  // Called, when set, after each pass: "water", "water composite", and for each space by its place in
  // the draw order "space draw" and "space composite" (benchmarks time the passes with it).
  static void (*passFinished)(const char* pass, int space);

private:
  static void CreateFrameBuffer();
  static void GenerateFrameTexture();
  static void AllocateStorage();
  static void DrawWater();
  static void CompositeWater();
  static void Composite();
  static void DrawSpace(int index, Renderer& renderer, Camera& camera, const glm::mat4& base);
  static void PassFinished(const char* pass, int space);
};
