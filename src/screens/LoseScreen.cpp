#include "screens/LoseScreen.h"

#include "core/InputManager.h"
#include "gameplay/GameFlags.h"
#include "objects/Archetypes.h"
#include "screens/ScreenMusic.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"
#include "spaces/TransitionInfo.h"
#include "status/StatusSound.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

namespace
{
constexpr float LevelCameraHeight = 30.0f;
constexpr int RestartButton = 0;
constexpr int MenuButton = 1;
// As the pause menu's way back to the main menu.
constexpr float MenuFadeTime = 2.0f;
constexpr float MenuHoldTime = 1.5f;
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
  if (leaving)
    return true;
  InputManager* input = InputManager::GetInstance();
  if (input->KeyDown(SDL_SCANCODE_RETURN) || input->JoystickButtonPressed(0, RestartButton))
  {
    // Still held as the level starts, the press would be the new boat's too: its inventory's Return.
    input->TakeKeyPress(SDL_SCANCODE_RETURN);
    SpaceManager::RemoveAll();
    SpaceManager::PushBack(GameFlags::restartLevelPath, LevelCameraHeight);
    ScreenMusic::FadeOutNamed(Music);
  }
  else if (input->KeyPressed(SDL_SCANCODE_ESCAPE) || input->JoystickButtonPressed(0, MenuButton))
  {
    // Without it a player who has had enough could only close the game.
    TransitionInfo toMenu;
    toMenu.fadeTime = MenuFadeTime;
    toMenu.holdTime = MenuHoldTime;
    toMenu.target = MenuMainState;
    SpaceManager::PushBackTransition(toMenu);
    ScreenMusic::FadeOutNamed(Music);
    leaving = true;
  }
  return true;
}
