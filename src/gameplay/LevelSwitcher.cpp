#include "gameplay/LevelSwitcher.h"

#include "core/InputManager.h"
#include "gameplay/GameFlags.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/Collider.h"
#include "physics/ComponentFields.h"
#include "spaces/SpaceManager.h"

#include <SDL2/SDL.h>

namespace
{
const char* const ComponentName = "LevelSwitcher";
const char* const PlayerGroup = "Player";
constexpr int LeftControlKey = SDL_SCANCODE_LCTRL;
constexpr int SwitchKey = SDL_SCANCODE_N;
constexpr float FadeTime = 1.0f;
constexpr float HoldTime = 3.5f;
}

// Members are initialised in the order the class declares them: stateType reads nextLevel before
// it is moved from, and hasLevel reads the filled level. Reordering the declarations would break
// this.
LevelSwitcher::LevelSwitcher(std::string nextLevel)
  : Component(ComponentName), stateType(nextLevel.empty() ? EndCreditsScreenState : TransitionState),
    level(std::move(nextLevel)), hasLevel(!level.empty())
{
}

void LevelSwitcher::Update()
{
  // A level already being left (the boat sunk earlier in this frame's update, the lose screen pushed) leads
  // nowhere more: a transition then would fade from the lose screen into the next level.
  if (switched || (owner->manager && SpaceManager::BeingRemoved(owner->manager->space)))
    return;
  if (TouchedByPlayer())
  {
    Switch();
    return;
  }
  InputManager* input = InputManager::GetInstance();
  if (input->KeyDown(LeftControlKey) && input->KeyPressed(SwitchKey))
    Switch();
}

bool LevelSwitcher::TouchedByPlayer() const
{
  const Collider* collider = owner->GetComponent<Collider>();
  if (!collider || !collider->collided)
    return false;
  for (const Contact& contact : collider->contacts)
  {
    const Collider* other = contact.other ? contact.other->GetComponent<Collider>() : nullptr;
    // The collision group decides, not the object's name, so scenery or shots in other groups do
    // not trigger the exit.
    if (other && other->collisionGroup == PlayerGroup)
      return true;
  }
  return false;
}

void LevelSwitcher::Switch()
{
  // Every exit taken changes the song, so consecutive levels do not play the same one.
  GameFlags::alternateSong = !GameFlags::alternateSong;
  TransitionInfo info;
  info.fadeTime = FadeTime;
  info.holdTime = HoldTime;
  info.target = stateType;
  info.targetLevel = hasLevel ? level : std::string();
  SpaceManager::PushBackTransition(info);
  switched = true;
}

Component* ReadLevelSwitcher(Json::Value value)
{
  ComponentFields::CheckEntry(value, ComponentName);
  return new LevelSwitcher(ComponentFields::Text(value, ComponentName, "level", ""));
}

REGISTER_COMPONENT_READER("LevelSwitcher", ReadLevelSwitcher);
