#include "screens/LoseScreen.h"

#include "core/InputManager.h"
#include "core/PadLayout.h"
#include "gameplay/GameFlags.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderWater.h"
#include "menus/MenuActions.h"
#include "menus/MenuInput.h"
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
const char* const Music = "PlayerLose";

const bool registered = StateFactory::RegisterMaker(LoseScreenState, []() -> State* { return new LoseScreen; });
}

void LoseScreen::Load()
{
  MakeObject(objects, 0.0f, 0.0f, 0.0f, "loseScreen");
  // The sunk level left the sea bright and blue.
  if (ShaderWater* water = ShaderPool::waterShader)
    water->SetNightSea();
  glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  StatusSound::PlayNamed(Music);
}

bool LoseScreen::Update()
{
  if (leaving)
    return true;
  InputManager* input = InputManager::GetInstance();
  if (input->KeyDown(SDL_SCANCODE_RETURN) || input->JoystickButtonPressed(input->DrivingPad(), PadLayout::A))
  {
    // Still held as the level starts, the press would be the new boat's too: its inventory's Return.
    input->TakeKeyPress(SDL_SCANCODE_RETURN);
    SpaceManager::RemoveAll();
    SpaceManager::PushBack(GameFlags::restartLevelPath, LevelCameraHeight);
    ScreenMusic::FadeOutNamed(Music);
  }
  else if (MenuInput::BackPressed(*input))
  {
    // Without it a player who has had enough could only close the game.
    FadeToMainMenu();
    ScreenMusic::FadeOutNamed(Music);
    leaving = true;
  }
  return true;
}
