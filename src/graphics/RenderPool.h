#pragma once

#include "graphics/DrawnBlocks.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

class AreaQuads;
struct Camera;
class Renderer;
class ShaderScreen;
class SpriteBatch;

// The off-screen frame every space draws into, and the per-frame render: the water, then each
// space's renderer in space order, each composited over the window.
class RenderPool
{
public:
  // Creates the frame buffer at the drawable size and the sprite batch; a fault is printed and start-up
  // goes on (without a batch every picture is drawn alone).
  static void Initialize();
  static void Render();
  // Deletes the frame buffer, its attachments and the sprite batch (shutdown).
  static void Shutdown();

  static GLuint frameBuffer;
  static GLuint frameTexture;
  static GLuint renderBuffer;
  static int frameWidth;
  static int frameHeight;
  static ShaderScreen* screenShader;
  // Draws runs of pictures that share a texture in one go; null before start-up or when its program failed.
  static SpriteBatch* spriteBatch;
  // Composites a trimmed space where it drew in one draw; null when it failed or the screen program did,
  // and spaces go untrimmed.
  static AreaQuads* areaQuads;

  // Savings that leave every pixel as it was; a benchmark or a test sets them whole to compare.
  struct Savings
  {
    // The water is drawn straight into the window rather than into the frame and then composited.
    bool waterInWindow = true;
    // A space's frame is composited only where it draws, in one draw, and neither composited nor cleared
    // when it draws nothing.
    bool trimSpaces = true;
    // Consecutive pictures with one texture are drawn as one draw.
    bool batchSprites = true;
    // A tile layer is drawn as one draw from cells kept between frames.
    bool batchTiles = true;
    // The frame is composited texel for texel, unfiltered: it has the window's size, so each pixel samples
    // its own texel's centre, and filtering there only costs.
    bool compositeUnfiltered = true;
    // A space that draws back to front is drawn without the depth test, which would pass every fragment;
    // writing no depth, it leaves the depth buffer clear, and a trimmed space then clears only colour.
    bool depthTestOutOfOrderOnly = true;

    static Savings None() { return {false, false, false, false, false, false}; }
  };
  static Savings savings;
  // Called, when set, after each pass: "water", "water composite" (when the water went through the frame),
  // and for each space by its place in the draw order "space draw" and "space composite" (benchmarks time
  // the passes with it).
  static void (*passFinished)(const char* pass, int space);

private:
  static void CreateFrameBuffer();
  static void GenerateFrameTexture();
  static void AllocateStorage();
  static void DrawWater();
  static void TakeUpWindowSize();
  // Makes the screen program sample the frame, for a composite.
  static void UseFrameTexture();
  // Composites the whole frame over the window.
  static void Composite();
  // Clears what frameDirty names of the bound frame buffer.
  static void ClearFrame();
  static void DrawSpace(int index, Renderer& renderer, Camera& camera);
  static void PassFinished(const char* pass, int space);

  // What the space being drawn drew into the frame.
  static DrawnBlocks drawn;
  // The buffers of the frame that may hold something: colour, depth, both or none.
  static GLbitfield frameDirty;
  static constexpr GLbitfield AllFrameBuffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
};
