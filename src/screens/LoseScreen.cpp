/*
 * Shows the defeat picture with its music, then on a restart input replaces all spaces with the
 * level to be played again. The registration at file scope lets the factory make this screen from
 * its state type alone.
 */
#include "screens/LoseScreen.h"

#include "core/InputManager.h"
#include "gameplay/GameFlags.h"
#include "objects/Archetypes.h"
#include "screens/ScreenMusic.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"
#include "status/StatusSound.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

namespace
{
constexpr float LevelCameraHeight = 30.0f;
constexpr int RestartButton = 0;
const char* const Music = "PlayerLose";

const bool registered = StateFactory::RegisterMaker(LoseScreenState, []() -> State* { return new LoseScreen; });
}

void LoseScreen::Load()
{
  MakeObject(objects, 0.0f, 0.0f, 0.0f, "loseScreen");
  glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  StatusSound::PlayNamed(Music);
}

bool LoseScreen::Update()
{
  InputManager* input = InputManager::GetInstance();
  if (input->KeyDown(SDL_SCANCODE_RETURN) || input->JoystickButtonPressed(0, RestartButton))
  {
    // The old spaces go before the level is pushed; the other way round, the removal would take
    // the new level with it.
    SpaceManager::RemoveAll();
    SpaceManager::PushBack(GameFlags::restartLevelPath, LevelCameraHeight);
    ScreenMusic::FadeOutNamed(Music);
  }
  return true;
}
