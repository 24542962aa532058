/*
 * Creates the shared quads and later releases them, with a flag that makes Initialize and Purge
 * throw when called out of turn. Building a quad uploads its buffers, so both calls need a current
 * OpenGL context.
 */
#include "graphics/GraphicPool.h"

#include "core/Error.h"
#include "graphics/DefaultGraphic.h"
#include "graphics/GraphicScreen.h"
#include "graphics/TextureGraphic.h"

#include <iostream>

Graphic* GraphicPool::defaultGraphic = nullptr;
Graphic* GraphicPool::textureGraphic = nullptr;
Graphic* GraphicPool::screenGraphic = nullptr;
bool GraphicPool::initialized = false;

void GraphicPool::Initialize()
{
  if (initialized)
  {
    Error error("GraphicPool", "Initialize");
    error.Add("GraphicPool has already been initialized.");
    error.Add("Only one initialization is needed for the GraphicPool");
    throw error;
  }
  try
  {
    defaultGraphic = new DefaultGraphic;
    textureGraphic = new TextureGraphic;
    screenGraphic = new GraphicScreen;
  }
  catch (const Error& error)
  {
    std::cout << error;
  }
  initialized = true;
}

void GraphicPool::Purge()
{
  if (!initialized)
  {
    Error error("GraphicPool", "Purge");
    error.Add("GraphicPool must be Initialized before it can be Purged.");
    throw error;
  }
  try
  {
    // A quad whose construction threw has stayed null and is skipped.
    for (Graphic* graphic : {defaultGraphic, textureGraphic, screenGraphic})
      if (graphic)
        graphic->Purge();
  }
  catch (const Error& error)
  {
    std::cout << error;
  }
  // Cast back to the class it was created as, since Graphic's destructor is protected and not
  // virtual. The OpenGL names live in the objects, so they are released above first.
  delete static_cast<DefaultGraphic*>(defaultGraphic);
  delete static_cast<TextureGraphic*>(textureGraphic);
  delete static_cast<GraphicScreen*>(screenGraphic);
  defaultGraphic = nullptr;
  textureGraphic = nullptr;
  screenGraphic = nullptr;
  initialized = false;
}

bool GraphicPool::IsInitialized()
{
  return initialized;
}
