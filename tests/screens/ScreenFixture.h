#pragma once

#include "core/SyntheticInput.h"
#include "graphics/TextureSprite.h"
#include "scenarios/ScenarioFixture.h"

#include <cmath>
#include <string>
#include <vector>

// The real game with one screen pushed as the only space, the way the game shows it. The space under test
// is the fixture's `level`, so Find and MouseAtWorld look at it.
class ScreenFixture : public ScenarioFixture
{
protected:
  void TearDown() override
  {
    // The input manager outlives the game: nothing may stay held into the next test.
    if (!IsSkipped())
    {
      for (SDL_Scancode key : {SDL_SCANCODE_RETURN, SDL_SCANCODE_DOWN, SDL_SCANCODE_SPACE, SDL_SCANCODE_ESCAPE})
        Key(key, false);
      for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT})
        SyntheticInput::MouseButton(button, false);
      Step(1);
    }
    ScenarioFixture::TearDown();
  }

  SpaceID Show(StateType type)
  {
    level = SpaceManager::PushBack(type, CameraHeight);
    return level;
  }

  // Empties the space stack, as between two runs of the game.
  static void StartAfresh()
  {
    SpaceManager::Clear();
    StateFactory::ResetExists();
  }

  void StepFor(float seconds, float dt = FrameTime) { Step(static_cast<int>(std::lround(seconds / dt)), dt); }

  void Click(Uint8 button)
  {
    SyntheticInput::MouseButton(button, true);
    Step(1);
    SyntheticInput::MouseButton(button, false);
    Step(1);
  }

  static std::vector<StateType> Stack()
  {
    std::vector<StateType> types;
    for (Space* space : SpaceManager::Spaces())
      types.push_back(space->state->type);
    return types;
  }

  template <typename T> T* Screen() const
  {
    Space* space = LevelSpace();
    return space ? dynamic_cast<T*>(space->state) : nullptr;
  }

  float Alpha(const std::string& name) const
  {
    Object* object = Find(name);
    return object && object->GetSprite() ? object->GetSprite()->color.a : NAN;
  }

  // The picture the object shows, as the texture cache knows it.
  const Texture* Picture(const std::string& name) const
  {
    Object* object = Find(name);
    auto* sprite = object ? dynamic_cast<TextureSprite*>(object->GetSprite()) : nullptr;
    return sprite ? sprite->texture : nullptr;
  }
};
