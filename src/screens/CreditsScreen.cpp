#include "screens/CreditsScreen.h"

#include "core/EngineGlobals.h"
#include "core/InputManager.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderWater.h"
#include "graphics/WindowFit.h"
#include "menus/MenuInput.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "screens/ScreenMusic.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"
#include "status/StatusSound.h"

#include <SDL2/SDL.h>

namespace
{
constexpr float Speed = 3.0f;
constexpr float FastSpeed = 15.0f;
constexpr float ExitFadeTime = 0.75f;
constexpr float ExitHoldTime = 1.0f;
const char* const Music = "event:/Music/Level2BGM";

State* MakeCredits()
{
  return new CreditsScreen;
}

// The menus' credits and the end of the game's credits are the same screen in two slots.
const bool registered = StateFactory::RegisterMaker(CreditsScreenState, MakeCredits) &&
                        StateFactory::RegisterMaker(EndCreditsScreenState, MakeCredits);

// A sunlit yellow sea under the credits.
void ColourWater()
{
  if (ShaderWater* water = ShaderPool::waterShader)
    water->SetColours(glm::vec4(251.0f / 255.0f, 234.0f / 255.0f, 70.0f / 255.0f, 1.0f),
                      glm::vec4(-0.5f, -0.5f, -0.5f, 1.0f));
}

bool ExitPressed()
{
  InputManager* input = InputManager::GetInstance();
  return MenuInput::ConfirmPressed(*input) || MenuInput::BackPressed(*input) || input->MouseButtonPressed(0);
}
}

void CreditsScreen::Load()
{
  if (Object* credits = MakeObject(objects, "credits"))
  {
    creditsTransform = &credits->transform;
    PlaceObject(*credits, 0.0f, -OutOfView(), 0.0f);
  }
  ColourWater();
  StatusSound::Play(Music);
}

bool CreditsScreen::Update()
{
  const float speed = MenuInput::HeldDown(*InputManager::GetInstance()) ? FastSpeed : Speed;
  const bool scrolledAway = creditsTransform && creditsTransform->position.y > OutOfView();
  // A press while the screen already fades out is taken and ignored: a second transition would make a
  // second main menu.
  if ((ExitPressed() || scrolledAway) && !leaving)
    Leave();
  if (creditsTransform)
    creditsTransform->SetPosition(creditsTransform->position + glm::vec3(0.0f, speed * EngineGlobals::dt, 0.0f));
  return true;
}

float CreditsScreen::OutOfView() const
{
  // The picture scrolls in across the window's bottom edge and out across its top, in a window of any shape.
  const Space* own = SpaceManager::Find(space);
  const float window = own ? WindowFit::Shown(own->camera, EngineGlobals::aspectRatio).y : 0.0f;
  return (window + creditsTransform->scale.y) / 2.0f;
}

void CreditsScreen::Leave()
{
  TransitionInfo exit;
  exit.fadeTime = ExitFadeTime;
  exit.holdTime = ExitHoldTime;
  exit.target = MenuMainState;
  SpaceManager::PushBackTransition(exit);
  leaving = true;
}

void CreditsScreen::Unload()
{
  ScreenMusic::FadeOut(Music);
}
