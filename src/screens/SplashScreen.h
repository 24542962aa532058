#pragma once

#include "spaces/State.h"

#include <cstdint>
#include <string>
#include <vector>

class Object;

// The first screen of a run: the studio mark and the audio credit fade in over a second, hold for eight
// and fade out over one, then the space turns into the logo screen. A skip input starts the fade-out at
// once (from full alpha); a skip during the fade-out changes nothing.
class SplashScreen : public State
{
public:
  enum Phase : std::int32_t
  {
    FadingIn = 0,
    Holding = 1,
    FadingOut = 2
  };

  // The archetypes of the studio mark and the audio credit, which its first frame makes.
  static std::vector<std::string> LogoArchetypes();

  void Load() override;
  void Initialize() override;
  bool Update() override;

  float time = 0.0f;
  std::int32_t phase = FadingIn;
  Object* firstLogo = nullptr;
  Object* secondLogo = nullptr;

private:
  void SetLogoAlpha(float alpha);
};
