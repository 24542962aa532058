#pragma once

#include "audio/AudioTestSupport.h"
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"
#include "support/RecordingState.h"

#include "core/EngineGlobals.h"
#include "core/InputManager.h"
#include "gameplay/GameFlags.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/CollisionTable.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "status/EnergyDistribution.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <json/json.h>
#include <memory>
#include <string>

// One live level-like space on the real space stack, with the game's own archetypes and collision table,
// a fresh input manager fed through SDL events, and the process-wide flags and energy put back afterwards.
class GameplayFixture : public GLContextFixture
{
protected:
  static constexpr float CameraHeight = 8.0f;

  void SetUp() override
  {
    GLContextFixture::SetUp();
    savedInput = EngineGlobals::inputManager;
    EngineGlobals::inputManager = &input;
    savedDt = EngineGlobals::dt;
    savedEnergy = EnergyDistribution::energyLevels;
    ResetFlags();
    CaptureStdout quiet;
    ClearArchetypes();
    LoadArchetypes();
    CollisionTables().clear();
    LoadCollisionTables();
    states = std::make_unique<RecordingStates>(std::vector<StateType>{LevelCheatState});
    space = SpaceManager::Find(SpaceManager::PushBack(LevelCheatState, CameraHeight));
  }

  void TearDown() override
  {
    {
      CaptureStdout quiet;
      states.reset();
    }
    EngineGlobals::audioSystem = nullptr;
    audio.reset();
    scratch.reset();
    ClearArchetypes();
    CollisionTables().clear();
    ResetFlags();
    EnergyDistribution::energyLevels = savedEnergy;
    EngineGlobals::dt = savedDt;
    EngineGlobals::inputManager = savedInput;
    GLContextFixture::TearDown();
  }

  ObjectManager& Objects() { return space->state->objects; }

  // Sound on SDL's dummy device with one bank of the standard test sounds. The working directory moves
  // to a scratch folder for the rest of the test, so pictures asked for from then on are missing.
  AudioSystem& StartSound(const std::string& bankJson)
  {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    scratch = std::make_unique<ScratchDirectory>();
    WriteStandardSounds();
    audio = StartAudio(bankJson);
    EngineGlobals::audioSystem = audio.get();
    return *audio;
  }

  // An object built from a description the way a level or archetype builds it (keys in byte order).
  Object* Make(const std::string& name, const std::string& json, float x = 0.0f, float y = 0.0f, float z = 0.0f)
  {
    Json::Value body;
    Json::Reader().parse(json, body);
    CaptureStdout quiet;
    Object* object = CreateObjectFromJson(Objects(), body, name);
    PlaceObject(*object, x, y, z);
    return object;
  }

  // One frame of the space's update with a fixed frame time.
  void Frame(float dt)
  {
    EngineGlobals::dt = dt;
    SpaceManager::UpdateAll();
  }

  void Key(int scancode, bool down)
  {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    input.HandleEvent(event);
  }

  void LeftButton(bool down)
  {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    input.HandleEvent(event);
  }

  // The width of one window point in the world, by the space's own conversion.
  float WorldPerPoint() const
  {
    float origin[2] = {0.0f, 0.0f};
    float far[2] = {1000.0f, 0.0f};
    space->ScreenToWorld(origin);
    space->ScreenToWorld(far);
    return (far[0] - origin[0]) / 1000.0f;
  }

  // Moves the mouse to the window point nearest to a world point; returns the world point it lands on.
  glm::vec2 MouseAt(float x, float y)
  {
    // The space's own conversion, sampled at two points, gives the linear map to invert.
    float origin[2] = {0.0f, 0.0f};
    float far[2] = {1000.0f, 1000.0f};
    space->ScreenToWorld(origin);
    space->ScreenToWorld(far);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<int>(std::lround((x - origin[0]) * 1000.0f / (far[0] - origin[0])));
    event.motion.y = static_cast<int>(std::lround((y - origin[1]) * 1000.0f / (far[1] - origin[1])));
    input.HandleEvent(event);
    float landed[2] = {input.mousePosition[0], input.mousePosition[1]};
    space->ScreenToWorld(landed);
    return glm::vec2(landed[0], landed[1]);
  }

  // Live objects of that name.
  std::vector<Object*> Named(const std::string& name)
  {
    std::vector<Object*> found;
    for (Object* object : Objects().Objects())
      if (object->alive && object->name == name)
        found.push_back(object);
    return found;
  }

  bool Exists(const Object* object)
  {
    const auto& all = Objects().Objects();
    return std::find(all.begin(), all.end(), object) != all.end();
  }

  InputManager input;
  Space* space = nullptr;

private:
  static void ResetFlags()
  {
    GameFlags::autopilot = false;
    GameFlags::autoFire = false;
    GameFlags::flameSoundPlaying = false;
  }

  std::unique_ptr<RecordingStates> states;
  std::unique_ptr<ScratchDirectory> scratch;
  std::unique_ptr<AudioSystem> audio;
  InputManager* savedInput = nullptr;
  float savedDt = 0.0f;
  std::array<std::int32_t, EnergyDistribution::SystemCount> savedEnergy{};
};
