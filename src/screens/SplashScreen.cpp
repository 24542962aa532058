/*
 * Runs the intro logos as a small state machine over one timer, which restarts at each phase
 * change and also serves as the alpha during the fades. Both logos start invisible and share one
 * alpha, and the end of the fade-out asks for the next screen and stops the music.
 */
#include "screens/SplashScreen.h"

#include "core/EngineGlobals.h"
#include "objects/Archetypes.h"
#include "screens/ScreenMusic.h"
#include "screens/SplashSequence.h"
#include "screens/SpriteAlpha.h"
#include "spaces/StateFactory.h"
#include "status/StatusSound.h"

namespace
{
constexpr float FadeTime = 1.0f;
constexpr float HoldTime = 8.0f;
const char* const Music = "TarnwelLogoSplash";
const char* const MusicEvent = "event:/Music/TarnwelLogoSplash";
const char* const FirstLogo = "tarnwel";
const char* const SecondLogo = "fmodlogo";

const bool registered = StateFactory::RegisterMaker(SplashScreenState, []() -> State* { return new SplashScreen; });
}

std::vector<std::string> SplashScreen::LogoArchetypes()
{
  return {FirstLogo, SecondLogo};
}

void SplashScreen::Load()
{
  StatusSound::PlayNamed(Music);
}

void SplashScreen::Initialize()
{
  SplashSequence::FillScreen(space);
  firstLogo = MakeObject(objects, -1.0f, -1.0f, 0.0f, FirstLogo);
  secondLogo = MakeObject(objects, -1.0f, -10.0f, 0.0f, SecondLogo);
  SetLogoAlpha(0.0f);
}

bool SplashScreen::Update()
{
  time += EngineGlobals::dt;
  if (phase == FadingIn)
  {
    // The time can be the alpha as it stands only because FadeTime is one second: after 0.25 s the
    // logos are a quarter opaque. Another length would need a division here and in the fade-out.
    SetLogoAlpha(time);
    if (time > FadeTime)
    {
      phase = Holding;
      // The last step overshoots, for example to 1.01, so the alpha is put back to exactly 1.
      SetLogoAlpha(1.0f);
      time = 0.0f;
    }
  }
  if (phase == Holding && time > HoldTime)
  {
    phase = FadingOut;
    time = 0.0f;
  }
  if (phase == FadingOut)
  {
    SetLogoAlpha(1.0f - time);
    if (time > FadeTime)
    {
      SplashSequence::HandOver(space, LogoScreenState);
      ScreenMusic::FadeOut(MusicEvent);
    }
  }
  // The press is taken even during the fade-out, so it does not carry over to the logo screen.
  if (SplashSequence::SkipPressed() && phase != FadingOut)
  {
    phase = FadingOut;
    time = 0.0f;
  }
  return true;
}

void SplashScreen::SetLogoAlpha(float alpha)
{
  SetSpriteAlpha(firstLogo, alpha);
  SetSpriteAlpha(secondLogo, alpha);
}
