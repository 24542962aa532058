#pragma once

#include "spaces/State.h"

class Transform;

// The credits scroll up over the water, five times faster while Down is held, and fade back to the main
// menu once they have gone or at the first Return, click or first-pad button 0 or 1.
class CreditsScreen : public State
{
public:
  void Load() override;
  bool Update() override;
  void Unload() override;

  Transform* creditsTransform = nullptr;
  bool leaving = false;

private:
  // How far from the window's middle the picture's middle is when its nearer edge meets the window's.
  float OutOfView() const;
  void Leave();
};
