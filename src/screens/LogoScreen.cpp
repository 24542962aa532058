/*
 * Shows the logo splash: the picture grows to full size, then holds until the time is up or the
 * player skips, and the main menu takes over. Load starts the sound, Initialize builds the
 * picture, and Update runs the growth and the timer.
 */
#include "screens/LogoScreen.h"

#include "core/EngineGlobals.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "screens/ScreenMusic.h"
#include "screens/SplashSequence.h"
#include "spaces/StateFactory.h"
#include "status/StatusSound.h"

namespace
{
constexpr float StartScale = 20.0f;
constexpr float FullScale = 30.0f;
constexpr float GrowthRate = 7.0f;
constexpr float ShowTime = 3.5f;
const char* const Music = "LogoSplash";

const bool registered = StateFactory::RegisterMaker(LogoScreenState, []() -> State* { return new LogoScreen; });
}

void LogoScreen::Load()
{
  StatusSound::PlayNamed(Music);
}

void LogoScreen::Initialize()
{
  SplashSequence::FillScreen(space);
  if (Object* logo = MakeObject(objects, -1.5f, 0.0f, 0.0f, "brimstavelogo"))
  {
    logo->transform.SetScale(glm::vec3(StartScale, StartScale, 0.0f));
    logoTransform = &logo->transform;
  }
}

bool LogoScreen::Update()
{
  // Growing from 20 to 30 at 7 per second takes about 1.4 of the 3.5 seconds. The last step may
  // overshoot 30 by less than one frame's growth.
  if (logoTransform && logoTransform->scale.x < FullScale)
  {
    const float growth = GrowthRate * EngineGlobals::dt;
    logoTransform->SetScale(logoTransform->scale + glm::vec3(growth, growth, 0.0f));
  }
  timer += EngineGlobals::dt;
  if (timer > ShowTime || SplashSequence::SkipPressed())
  {
    SplashSequence::HandOver(space, MenuMainState);
    ScreenMusic::FadeOutNamed(Music);
  }
  return true;
}
