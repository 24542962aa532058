/*
 * Moves the game from one set of spaces to another behind a black cover. Update steps through
 * phase 0 (fade out), 1 (hold) and 2 (fade in), with elapsed counting afresh in each, and moves
 * the cover's alpha and the master volume in opposite directions. Load must run first, as it makes
 * the cover and notes the volume to return to.
 */
#include "spaces/Transition.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "graphics/Renderer.h"
#include "graphics/ShaderPool.h"
#include "graphics/SpriteRegistry.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"

#include <algorithm>

namespace
{
constexpr float TargetCameraHeight = 30.0f;

const bool registered = StateFactory::RegisterTransitionMaker([](const TransitionInfo& info) {
  return new Transition(info);
});

float MasterVolume()
{
  return EngineGlobals::audioSystem ? EngineGlobals::audioSystem->GetMasterVolume() : 1.0f;
}

void SetMasterVolume(float volume)
{
  if (EngineGlobals::audioSystem)
    EngineGlobals::audioSystem->SetMasterVolume(volume);
}
}

Transition::Transition(const TransitionInfo& info)
  : fadeTime(info.fadeTime), holdTime(info.holdTime), target(info.target), targetLevel(info.targetLevel)
{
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
  // loadingSprite is set by now, so the picture starts invisible too.
  SetCoverAlpha(0.0f);
  savedVolume = MasterVolume();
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
      // The old spaces go only once the cover is opaque. Queueing them also frees their types, so
      // the target may have the same type as one of them.
      SpaceManager::RemoveAllBeneath(space);
      SetMasterVolume(0.0f);
      phase = 1;
      elapsed = 0.0f;
    }
    else
    {
      const float t = FadeProgress();
      // A quarter of the way through, alpha is 0.25 and the volume three quarters of savedVolume.
      SetCoverAlpha(t);
      SetMasterVolume((1.0f - t) * savedVolume);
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
      // The target is started under full cover, in the first update of this phase; the flag stops
      // a second push.
      targetMade = true;
      elapsed = 0.0f;
    }
    const float t = FadeProgress();
    SetCoverAlpha(1.0f - t);
    SetMasterVolume(savedVolume * t);
    if (elapsed > fadeTime)
    {
      SetMasterVolume(savedVolume);
      // Removal is only queued, so this object stays alive until Update has returned.
      SpaceManager::Remove(space);
    }
  }
  return true;
}
