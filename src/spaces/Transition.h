#pragma once

#include "graphics/GraphicSprite.h"
#include "objects/Transform.h"
#include "spaces/State.h"
#include "spaces/TransitionInfo.h"

#include <memory>
#include <string>

// Fades the screen and the music out, drops every space beneath it, holds on a loading picture,
// places the target beneath itself, fades back in and removes itself.
class Transition : public State
{
public:
  explicit Transition(const TransitionInfo& info);

  // Whether a transition fades the screen out now (to the next level, a restart, the menu): the level under
  // it is being left.
  static bool FadingOut();

  void Load() override;
  bool Update() override;
  void Unload() override;

  float fadeTime;
  float holdTime;
  StateType target;
  std::string targetLevel;
  // The sound's fade as this transition began (below 1 when it began over another's fade), which its fade
  // out starts from; its fade in ends at full.
  float savedVolume = 1.0f;
  float elapsed = 0.0f;
  int phase = 0;
  // The state's own sprite, freed with it (its space empties the renderer's list first).
  std::unique_ptr<GraphicSprite> cover;
  Transform coverTransform;
  Sprite* loadingSprite = nullptr;
  bool targetMade = false;

private:
  // How far the current fade has gone, 0 to 1; a fade time of 0 jumps straight to the end.
  float FadeProgress() const;
  void SetCoverAlpha(float alpha);
};
