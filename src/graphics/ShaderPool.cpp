/*
 * Creates the shared programs once, hands them out through static pointers and destroys them
 * together. Initialize needs the graphic pool, since the constructors write vertex layouts onto
 * its graphics, and it must run before RenderPool::Initialize, which copies screenShader. Purge
 * empties the slots and clears the flag, after which Initialize may run again.
 */
#include "graphics/ShaderPool.h"

#include "core/Error.h"
#include "graphics/GraphicPool.h"
#include "graphics/GraphicShader.h"
#include "graphics/ShaderScreen.h"
#include "graphics/ShaderTexture.h"
#include "graphics/ShaderTextureSheet.h"
#include "graphics/ShaderWater.h"

#include <array>
#include <iostream>

GraphicShader* ShaderPool::graphicShader = nullptr;
ShaderTexture* ShaderPool::textureShader = nullptr;
ShaderTextureSheet* ShaderPool::textureSheetShader = nullptr;
ShaderScreen* ShaderPool::screenShader = nullptr;
ShaderScreen* ShaderPool::screenInvertShader = nullptr;
ShaderWater* ShaderPool::waterShader = nullptr;
bool ShaderPool::initialized = false;

namespace
{
// The six slots in creation order.
std::array<Shader*, 6> Slots()
{
  return {ShaderPool::graphicShader, ShaderPool::textureShader,      ShaderPool::textureSheetShader,
          ShaderPool::screenShader,  ShaderPool::screenInvertShader, ShaderPool::waterShader};
}
}

void ShaderPool::Initialize()
{
  if (!GraphicPool::IsInitialized())
  {
    Error error("ShaderPool", "Initialize");
    error.Add("The GraphicPool must be initialized before the ShaderPool.");
    throw error;
  }
  if (initialized)
  {
    Error error("ShaderPool", "Initialize");
    error.Add("The ShaderPool has already been initialized once before.");
    throw error;
  }
  // A constructor that raises ends the sequence: if the texture sheet program fails, the first two
  // slots are set and the other four stay null.
  try
  {
    graphicShader = new GraphicShader("Shader/graphic.vert", "Shader/graphic.frag", GraphicPool::defaultGraphic);
    textureShader = new ShaderTexture("Shader/textureGraphic.vert", "Shader/textureGraphic.frag", GraphicPool::textureGraphic);
    textureSheetShader = new ShaderTextureSheet(GraphicPool::textureGraphic);
    screenShader = new ShaderScreen("Shader/screen.vert", "Shader/screen.frag");
    screenInvertShader = new ShaderScreen("Shader/screen.vert", "Shader/screenInvert.frag");
    waterShader = new ShaderWater;
  }
  catch (const Error& error)
  {
    std::cout << error;
  }
  // Set even after a failure, so Purge can still release the programs that were made.
  initialized = true;
}

void ShaderPool::Purge()
{
  if (!initialized)
  {
    Error error("ShaderPool", "Purge");
    error.Add("Pool cannot be Purged if it has not been initialized.");
    throw error;
  }
  const std::array<Shader*, 6> slots = Slots();
  // A fault ends this loop early; the programs not reached are then deleted by their destructors
  // below, while those already handled have a zero programId.
  try
  {
    for (Shader* shader : slots)
      if (shader)
        shader->DeleteProgram();
  }
  catch (const Error& error)
  {
    std::cout << error;
  }
  // Deleting a null slot does nothing, and the virtual destructor makes deletion through the base
  // pointer correct.
  for (Shader* shader : slots)
    delete shader;
  graphicShader = nullptr;
  textureShader = nullptr;
  textureSheetShader = nullptr;
  screenShader = nullptr;
  screenInvertShader = nullptr;
  waterShader = nullptr;
  initialized = false;
}

bool ShaderPool::IsInitialized()
{
  return initialized;
}
