#include "core/Game.h"

#include "audio/AudioSystem.h"
#include "core/Context.h"
#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "core/InputManager.h"
#include "graphics/GraphicPool.h"
#include "graphics/RenderPool.h"
#include "graphics/ShaderPool.h"
#include "graphics/TextureCache.h"
#include "objects/Archetypes.h"
#include "physics/CollisionTable.h"
#include "spaces/SpaceManager.h"

#include <GL/glew.h>
#include <cstdlib>
#include <ctime>
#include <iostream>

namespace
{
const char* const FirstLevel = "Resources/levels/Level1.lvl";
constexpr float DefaultCameraHeight = 30.0f;
}

void Game::StartUp()
{
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  Context::Init();
  StartGraphics();
  LoadCollisionTables();
  LoadArchetypes();
  // A second start-up in one process keeps the one audio system, which is never released.
  if (!EngineGlobals::audioSystem)
    EngineGlobals::audioSystem = new AudioSystem;
  EngineGlobals::audioSystem->LoadAudioConfig();
  SpaceManager::PushBack(FirstLevel, DefaultCameraHeight);
}

bool Game::RunFrame()
{
  EngineGlobals::ticks = SDL_GetTicks();
  EngineGlobals::deltaMilliseconds = static_cast<int>(EngineGlobals::ticks - EngineGlobals::previousTicks);
  EngineGlobals::dt = static_cast<float>(EngineGlobals::deltaMilliseconds) / 1000.0f;
  EngineGlobals::totalTime += EngineGlobals::dt;
  EngineGlobals::previousTicks = EngineGlobals::ticks;

  InputManager::GetInstance()->Update();
  SpaceManager::ProcessRemovals();
  const bool running = SpaceManager::UpdateAll();
  if (EngineGlobals::audioSystem)
    EngineGlobals::audioSystem->Update();

  try
  {
    RenderPool::Render();
  }
  catch (const Error& error)
  {
    std::cout << error;
  }

  SDL_GL_SwapWindow(EngineGlobals::window);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return running;
}

void Game::StartGraphics()
{
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GraphicPool::Initialize();
  ShaderPool::Initialize();
  RenderPool::Initialize();
}

void Game::StopGraphics()
{
  RenderPool::Shutdown();
  PurgeTextures();
  ShaderPool::Purge();
  GraphicPool::Purge();
}

void Game::Shutdown()
{
  SpaceManager::Clear();
  StopGraphics();
  Context::Shutdown();
}

int Game::Run()
{
  StartUp();
  bool running = true;
  while (!EngineGlobals::quit && running)
    running = RunFrame();
  Shutdown();
  return 0;
}
