#include "graphics/RenderPool.h"

#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "graphics/AreaQuads.h"
#include "graphics/Camera.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicPool.h"
#include "graphics/Renderer.h"
#include "graphics/RendererPool.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderScreen.h"
#include "graphics/ShaderWater.h"
#include "graphics/SpriteBatch.h"
#include "graphics/WindowFit.h"

#include <iostream>

GLuint RenderPool::frameBuffer = 0;
GLuint RenderPool::frameTexture = 0;
GLuint RenderPool::renderBuffer = 0;
int RenderPool::frameWidth = 0;
int RenderPool::frameHeight = 0;
ShaderScreen* RenderPool::screenShader = nullptr;
SpriteBatch* RenderPool::spriteBatch = nullptr;
AreaQuads* RenderPool::areaQuads = nullptr;
RenderPool::Savings RenderPool::savings;
void (*RenderPool::passFinished)(const char*, int) = nullptr;
DrawnBlocks RenderPool::drawn;
GLbitfield RenderPool::frameDirty = RenderPool::AllFrameBuffers;

namespace
{
// One step of start-up: a step that fails is reported, and the frame is drawn without what it gives.
template <class Step> void StartOrReport(Step step)
{
  try
  {
    step();
  }
  catch (const Error& error)
  {
    std::cout << error << std::endl;
  }
}
}

void RenderPool::Initialize()
{
  screenShader = ShaderPool::screenShader;
  frameWidth = EngineGlobals::drawableWidth;
  frameHeight = EngineGlobals::drawableHeight;
  StartOrReport(CreateFrameBuffer);
  StartOrReport([] { spriteBatch = new SpriteBatch; });
  StartOrReport([] {
    if (screenShader)
      areaQuads = new AreaQuads(*screenShader);
  });
}

void RenderPool::CreateFrameBuffer()
{
  glGenFramebuffers(1, &frameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  CheckOpenGL("Renderer", "Renderer()", "Encountered while generating the frame buffer.");
  GenerateFrameTexture();
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
  {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    OpenGLError error("Renderer", "Renderer()");
    error.Add("The frame buffer was not successfully completed");
    throw error;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderPool::GenerateFrameTexture()
{
  glGenTextures(1, &frameTexture);
  glBindTexture(GL_TEXTURE_2D, frameTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frameWidth, frameHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture, 0);
  CheckOpenGL("Renderer", "GenerateFrameTexture", "Encountered while generating and attaching frame texture.");

  glGenRenderbuffers(1, &renderBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, renderBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, frameWidth, frameHeight);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderBuffer);
  CheckOpenGL("Renderer", "GenerateFrameTexture", "Encountered while generating and attaching render buffer.");
}

void RenderPool::AllocateStorage()
{
  frameDirty = AllFrameBuffers;
  glBindTexture(GL_TEXTURE_2D, frameTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frameWidth, frameHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, renderBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, frameWidth, frameHeight);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void RenderPool::Shutdown()
{
  glDeleteFramebuffers(1, &frameBuffer);
  glDeleteTextures(1, &frameTexture);
  glDeleteRenderbuffers(1, &renderBuffer);
  frameBuffer = 0;
  frameTexture = 0;
  renderBuffer = 0;
  frameDirty = AllFrameBuffers;
  delete spriteBatch;
  spriteBatch = nullptr;
  delete areaQuads;
  areaQuads = nullptr;
}

void RenderPool::PassFinished(const char* pass, int space)
{
  if (passFinished)
    passFinished(pass, space);
}

void RenderPool::DrawWater()
{
  // The sea is opaque and covers the whole window, so it can go straight into it: nothing beneath it shows
  // through, and a copy through the frame would give the same pixels.
  glBindFramebuffer(GL_FRAMEBUFFER, savings.waterInWindow ? 0 : frameBuffer);
  glDisable(GL_DEPTH_TEST);
  // Blending an opaque picture would only read what it covers.
  glDisable(GL_BLEND);
  ShaderWater* water = ShaderPool::waterShader;
  water->Use();
  glUniform1f(water->time, EngineGlobals::totalTime);
  glUniform2f(water->viewSize, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
  GraphicPool::screenGraphic->Draw();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  PassFinished("water", -1);
  if (!savings.waterInWindow)
  {
    frameDirty |= GL_COLOR_BUFFER_BIT;
    Composite();
    PassFinished("water composite", -1);
  }
}

void RenderPool::TakeUpWindowSize()
{
  // Mesa's software driver learns that a window was resized when the window is next cleared; until then a
  // draw goes into buffers of the old size, offset by the difference. One pixel cleared is enough, and the
  // sea covers it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void RenderPool::UseFrameTexture()
{
  screenShader->Use();
  glBindTexture(GL_TEXTURE_2D, frameTexture);
  const GLint filter = savings.compositeUnfiltered ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  CheckOpenGL("RenderPool", "Render", "While binding frame texture.");
}

void RenderPool::Composite()
{
  UseFrameTexture();
  GraphicPool::screenGraphic->Draw();
}

void RenderPool::DrawSpace(int index, Renderer& renderer, Camera& camera)
{
  if (!camera.upToDate)
    camera.Update();
  const glm::mat4 projection = WindowFit::Projection(camera, EngineGlobals::aspectRatio);

  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  CheckOpenGL("RenderPool", "Render", "While binding frame buffer.");
  ClearFrame();
  // An untrimmed space, or a fault halfway through the draw, leaves anything in the frame. A trimmed space
  // marks what it left, so that the next space (in this frame or the next) clears only that, and nothing
  // after a space that drew nothing.
  frameDirty = AllFrameBuffers;
  const bool trim = savings.trimSpaces && areaQuads;
  const bool depthTest = !(savings.depthTestOutOfOrderOnly && renderer.DrawsBackToFront(projection));
  if (depthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  drawn.Reset(frameWidth, frameHeight);
  renderer.Draw(projection, savings.batchSprites ? spriteBatch : nullptr, savings.batchTiles ? spriteBatch : nullptr,
                trim ? &drawn : nullptr);
  PassFinished("space draw", index);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_DEPTH_TEST);
  CheckOpenGL("RenderPool", "Render", "While unbinding frame buffer.");
  if (!trim)
  {
    Composite();
    PassFinished("space composite", index);
    return;
  }
  // Outside what the space drew its frame is clear, and a clear pixel composited changes nothing. The areas
  // do not overlap, so no pixel is composited twice.
  const std::vector<PixelRect> areas = drawn.Rects();
  if (!areas.empty())
  {
    UseFrameTexture();
    areaQuads->Draw(areas, frameWidth, frameHeight);
  }
  // Marked only once the composite is done, so a fault in it leaves the frame to be cleared whole. Without
  // the depth test nothing was written to the depth buffer, which is still clear.
  frameDirty = areas.empty() ? 0 : depthTest ? AllFrameBuffers : GL_COLOR_BUFFER_BIT;
  PassFinished("space composite", index);
}

void RenderPool::ClearFrame()
{
  // Cleared as the frame is next drawn into rather than straight after its composite: a software
  // rasteriser runs a clear on its own as a pass of its own, which costs it as much as a small draw,
  // where a clear at the start of a draw goes with that draw. One clear of the whole frame, because a
  // clear of each area alone costs about as much as a draw.
  if (frameDirty == 0)
    return;
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(frameDirty);
  frameDirty = 0;
}

void RenderPool::Render()
{
  // A broken shader set leaves these slots null; say so each frame rather than crash.
  if (!screenShader || !ShaderPool::waterShader || !GraphicPool::screenGraphic)
  {
    Error error("RenderPool", "Render");
    error.Add("The screen and water programs are missing, so nothing can be drawn.");
    throw error;
  }

  if (EngineGlobals::drawableWidth != frameWidth || EngineGlobals::drawableHeight != frameHeight)
  {
    frameWidth = EngineGlobals::drawableWidth;
    frameHeight = EngineGlobals::drawableHeight;
    AllocateStorage();
  }

  // This also turns off a scissor that anything before the frame left on, where it would cut the water too.
  TakeUpWindowSize();
  DrawWater();

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  int index = 0;
  for (const RendererPool::Pair& pair : RendererPool::Pairs())
    DrawSpace(index++, *pair.first, *pair.second);
}
