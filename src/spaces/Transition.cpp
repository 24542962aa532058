/*
 * Steps through three phases, advanced in Update by the frame time: darken, hold, lighten. One
 * progress value sets both the cover's alpha and the audio system's fade level, so picture and
 * sound move together. Load has to run first, because it makes the cover that the fade steps write
 * to and records the sound level they start from. Unload hands the sound back if the sequence is
 * cut short.
 */
#include "spaces/Transition.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "graphics/Renderer.h"
#include "graphics/ShaderPool.h"
#include "graphics/SpriteRegistry.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"

#include <algorithm>
#include <iterator>
#include <list>

namespace
{
constexpr float TargetCameraHeight = 30.0f;

const bool registered = StateFactory::RegisterTransitionMaker([](const TransitionInfo& info) {
  return new Transition(info);
});

// Reads as full volume when there is no audio system, so the picture fades the same without sound.
float Fade()
{
  return EngineGlobals::audioSystem ? EngineGlobals::audioSystem->GetFade() : 1.0f;
}

void SetFade(float level)
{
  if (EngineGlobals::audioSystem)
    EngineGlobals::audioSystem->SetFade(level);
}
}

Transition::Transition(const TransitionInfo& info)
  : fadeTime(info.fadeTime), holdTime(info.holdTime), target(info.target), targetLevel(info.targetLevel)
{
}

bool Transition::FadingOut()
{
  // Only phase 0 counts; the answer turns false in the update that makes the cover opaque.
  for (const Space* space : SpaceManager::Spaces())
    if (const auto* fade = dynamic_cast<const Transition*>(space->state); fade && fade->phase == 0)
      return true;
  return false;
}

void Transition::Load()
{
  cover = CreateGraphicSprite(ShaderPool::graphicShader);
  cover->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.0f);
  coverTransform.SetScale(glm::vec3(10.0f, 10.0f, 10.0f));
  if (Renderer* renderer = objects.SpaceRenderer())
    renderer->Add(cover.get(), &coverTransform);
  // Without its picture (content fault, already logged) the transition still fades.
  if (Object* loading = MakeObject(objects, 0.0f, 0.0f, 0.0f, "loading"))
  {
    loading->transform.SetScale(glm::vec3(0.25f, 0.25f, 0.25f));
    loadingSprite = loading->GetSprite();
  }
  // Has to follow the lookup of the loading sprite, so that the picture starts as invisible as the
  // cover.
  SetCoverAlpha(0.0f);
  savedVolume = Fade();
}

float Transition::FadeProgress() const
{
  return fadeTime > 0.0f ? std::min(elapsed / fadeTime, 1.0f) : 1.0f;
}

void Transition::SetCoverAlpha(float alpha)
{
  cover->color.a = alpha;
  if (loadingSprite)
    loadingSprite->color.a = alpha;
}

bool Transition::Update()
{
  elapsed += EngineGlobals::dt;
  if (phase == 0)
  {
    if (elapsed > fadeTime)
    {
      SetCoverAlpha(1.0f);
      // The old spaces are given up before phase 2 makes the target, because StateFactory::Create
      // throws while a state of the same type exists.
      SpaceManager::RemoveAllBeneath(space);
      SetFade(0.0f);
      phase = 1;
      elapsed = 0.0f;
    }
    else
    {
      const float t = FadeProgress();
      SetCoverAlpha(t);
      // Scales from the starting level: at 0.5, halfway through, the sound is at 0.25.
      SetFade((1.0f - t) * savedVolume);
    }
  }
  else if (phase == 1)
  {
    if (elapsed > holdTime)
    {
      phase = 2;
      elapsed = 0.0f;
    }
  }
  else
  {
    if (!targetMade)
    {
      if (targetLevel.empty())
        SpaceManager::PushFront(target, TargetCameraHeight);
      else
        SpaceManager::PushFront(targetLevel, TargetCameraHeight);
      targetMade = true;
      // Restarts the clock after the target is made, so the fade in begins at exactly 0 with the
      // cover still opaque.
      elapsed = 0.0f;
    }
    const float t = FadeProgress();
    SetCoverAlpha(1.0f - t);
    SetFade(t);
    if (elapsed > fadeTime)
    {
      SetFade(1.0f);
      // Remove only queues the space, so this object outlives the call.
      SpaceManager::Remove(space);
    }
  }
  return true;
}

void Transition::Unload()
{
  // Cut short (the boat sunk as the screen faded, the pause menu's restart over a paused fade), it gives the
  // sound back unless a later transition, above it, has taken the fade over.
  const std::list<Space*>& spaces = SpaceManager::Spaces();
  const auto own =
    std::find_if(spaces.begin(), spaces.end(), [this](const Space* listed) { return listed->id == space; });
  // Later entries lie higher in the stack. A transition not found in the list counts as not
  // overtaken.
  const bool overtaken = own != spaces.end() && std::any_of(std::next(own), spaces.end(), [](const Space* above) {
                           return above->state && above->state->type == TransitionState;
                         });
  if (!overtaken)
    SetFade(1.0f);
}
