/*
 * Builds a fixed scene from archetypes in Load, then polls the boat's position and the keys in
 * Update to decide which state comes next. Load fills playerTransform, which Update needs for the
 * finish line; if no boat was made, the line is skipped but the keys still work. Both the finish
 * line and the jump keys go through LeaveFor, while pausing puts a menu on top and keeps the
 * level.
 */
#include "gameplay/LevelCheat.h"

#include "core/InputManager.h"
#include "gameplay/GameFlags.h"
#include "graphics/TextureCache.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"
#include "status/CharacterHealth.h"
#include "status/StatusSound.h"

#include <SDL2/SDL.h>

namespace
{
constexpr float CameraHeight = 30.0f;
constexpr int PauseKey = SDL_SCANCODE_ESCAPE;
constexpr int CreditsKey = SDL_SCANCODE_I;
constexpr int LoseKey = SDL_SCANCODE_L;
const char* const BoatPicture = "Resources/Visual/General/PLAYER BOAT.png";

struct Placement
{
  const char* archetype;
  float x;
  float y;
  float depth;
};

// Made in this order before the boat, which starts at the origin.
const Placement Scenery[] = {
  {"water", 0.0f, 0.0f, -0.9f},
  {"Building B Object", 15.0f, 1.0f, 0.0f},
  {"Physics Object", 8.0f, 8.0f, 0.0f},
  {"line", LevelCheat::FinishLineX, 1.0f, 0.0f},
  {"move_here", LevelCheat::FinishLineX, 1.0f, 0.0f},
};

// The variable exists for its initialiser, which registers the maker during static initialisation.
const bool registered = StateFactory::RegisterMaker(LevelCheatState, []() -> State* { return new LevelCheat; });
}

void LevelCheat::Load()
{
  StatusSound::PlayNamed("LevelOne");
  GetTexture(BoatPicture);
  // The opening dialogue belongs to the first level, which asks for it again when it opens.
  GameFlags::dialoguePending = false;
  for (const Placement& placement : Scenery)
    MakeObject(objects, placement.x, placement.y, placement.depth, placement.archetype);
  Object* player = MakeObject(objects, 0.0f, 0.0f, 0.0f, "Player");
  if (!player)
    return;
  playerTransform = &player->transform;
  // Without a health component hudSpace stays NoSpace.
  if (const CharacterHealth* health = player->GetComponent<CharacterHealth>())
    hudSpace = health->hudSpace;
}

bool LevelCheat::Update()
{
  InputManager* input = InputManager::GetInstance();
  if (playerTransform && playerTransform->position.x >= FinishLineX)
  {
    LeaveFor(LevelState);
    // Returning here keeps a key held in the same frame from replacing the level just opened.
    return true;
  }
  if (input->KeyPressed(PauseKey))
  {
    SpaceManager::PauseAll();
    SpaceManager::PushBack(MenuPauseState, CameraHeight);
  }
  if (input->KeyDown(CreditsKey))
    LeaveFor(EndCreditsScreenState);
  else if (input->KeyDown(LoseKey))
    LeaveFor(LoseScreenState);
  return true;
}

void LevelCheat::LeaveFor(StateType type)
{
  // The old spaces must go first; after the push, RemoveAll would drop the new one too.
  SpaceManager::RemoveAll();
  SpaceManager::PushBack(type, CameraHeight);
}
