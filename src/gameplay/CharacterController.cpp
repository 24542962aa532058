#include "gameplay/CharacterController.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "core/InputManager.h"
#include "core/TunedFrameTime.h"
#include "gameplay/AttachedEmitter.h"
#include "gameplay/GameFlags.h"
#include "gameplay/ToggleCombination.h"
#include "graphics/Emitter.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "physics/Collider.h"
#include "physics/ComponentFields.h"
#include "physics/Physics.h"
#include "spaces/StateFactory.h"
#include "status/EnergyDistribution.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace
{
const char* const ComponentName = "CharacterController";
const char* const WaterTexture = "Resources/Visual/VFX/Particle/water.png";
const char* const EngineSpeedParameter = "Engine Speed";
constexpr EmitterSettings WakeParticles{200.0f, 0.17f, 0.25f, 0.25f, 360};
const glm::vec3 WakeOffsets[2] = {{-1.1f, 0.47f, -10.0f}, {-1.1f, -0.47f, -10.0f}};

// The boat loses this share of its sideways speed every tuned frame time: the same grip on the water at any
// frame rate (a share taken every frame grips seven times as hard at 400 frames a second).
constexpr float DriftBleed = 0.01f;
constexpr float FullEngineSpeed = 50.0f;
constexpr float WakeSpeed = 5.0f;
constexpr float AutopilotPeriod = 0.5f;
// The driver's pad: its left stick steers as A and D do and, pushed up or down, drives as W and S do.

// The autopilot's last choices; like the autopilot flag, one for every boat.
int autopilotSteer = 0;
int autopilotThrottle = 0;

// 1 … 100.
int RandomPercent()
{
  return std::rand() % 100 + 1;
}

// Moves the rudder towards 0 by step, without passing it.
float Centre(float rudder, float step)
{
  // A rudder of 3 with a step of 5 lands on 0 instead of swinging to -2; a rudder of -10 with a
  // step of 4 becomes -6.
  if (step > std::fabs(rudder))
    return 0.0f;
  return rudder > 0.0f ? rudder - step : rudder + step;
}
}

CharacterController::CharacterController() : Component(ComponentName) {}

CharacterController::~CharacterController()
{
  if (engineStarted && EngineGlobals::audioSystem)
    EngineGlobals::audioSystem->StopOwnStart(engineEvent, engineStart, false);
  // Controllers built only to check an archetype never started and own no emitters.
  for (Emitter* wake : wakeEmitters)
    if (wake)
      DetachEmitter(*owner, wake);
}

void CharacterController::Initialize()
{
  for (int i = 0; i < 2; ++i)
  {
    wakeEmitters[i] = AttachEmitter(*owner, WakeParticles, WaterTexture, WakeOffsets[i]);
    wakeTransforms[i] = wakeEmitters[i]->source;
  }
}

void CharacterController::Update()
{
  Physics* physics = owner->GetComponent<Physics>();
  const Collider* collider = owner->GetComponent<Collider>();
  if (!physics || !collider)
  {
    ReportMissingParts(physics != nullptr, collider != nullptr);
    return;
  }
  const float dt = EngineGlobals::dt;
  const std::int32_t speedLevel = EnergyDistribution::energyLevels[EnergyDistribution::PropulsionSpeed];
  const std::int32_t turningLevel = EnergyDistribution::energyLevels[EnergyDistribution::PropulsionTurning];
  const float thrust = ThrustPerLevel * static_cast<float>(speedLevel);
  const float steerRate = SteerRatePerLevel * static_cast<float>(turningLevel);
  const float maximumRudder = MaximumRudderPerLevel * static_cast<float>(turningLevel);
  const float turnPush = turningLevel == 0 ? 0.0f : 1.0f;
  AudioSystem* audio = EngineGlobals::audioSystem;

  // Touching something at the start (a boat placed against a quay) keeps the engine quiet until it is free.
  if (!collider->collided && !engineStarted)
  {
    if (audio)
      engineStart = audio->PlayEvent(engineEvent);
    engineStarted = true;
  }
  if (ToggleCombinationPressed(autopilotLatch))
    GameFlags::autopilot = !GameFlags::autopilot;

  const float heading = owner->transform.rotation;
  const glm::vec2 forward(std::cos(heading), std::sin(heading));
  const glm::vec2 left(-forward.y, forward.x);
  const float bled = 1.0f - std::pow(1.0f - DriftBleed, dt / TunedFrameTime);
  const glm::vec2 drift = bled * glm::dot(physics->velocity, left) * left;

  autopilotTimer += dt;
  steerInput = ChooseSteering();
  throttleInput = ChooseThrottle();

  if (StateFactory::StateExists(DriverInventoryState) || steerInput == 0)
  {
    rudder = Centre(rudder, steerRate * dt);
  }
  else
  {
    rudder -= static_cast<float>(steerInput) * steerRate * dt;
    // Putting the rudder over also drives the boat on, so it can turn on the spot.
    physics->force += physics->mass * turnPush * forward;
  }
  // Also when nothing is steered: energy taken out of turning mid-turn takes the rudder with it at once,
  // or without turning energy to bring it back the boat would circle for ever.
  rudder = std::clamp(rudder, -maximumRudder, maximumRudder);
  physics->velocity -= drift;
  physics->angularVelocity = rudder / RudderPerAngularVelocity;
  physics->force += physics->mass * static_cast<float>(throttleInput) * thrust * forward;

  if (audio)
    audio->SetEventParameter(static_cast<float>(std::abs(throttleInput)) * FullEngineSpeed, engineEvent,
                             EngineSpeedParameter);
  const bool slow = glm::length(physics->velocity) < WakeSpeed;
  for (Emitter* wake : wakeEmitters)
    wake->spawningStopped = slow;
}

int CharacterController::ChooseSteering() const
{
  const InputManager* input = InputManager::GetInstance();
  if (!GameFlags::autopilot)
    return input->KeyDown(leftKey)    ? -1
           : input->KeyDown(rightKey) ? 1
                                      : static_cast<int>(input->LeftStick(input->DrivingPad())[0]);
  if (autopilotTimer > AutopilotPeriod)
  {
    const int roll = RandomPercent();
    autopilotSteer = roll < 20 ? -1 : roll < 40 ? 1 : 0;
  }
  return autopilotSteer;
}

int CharacterController::ChooseThrottle()
{
  const InputManager* input = InputManager::GetInstance();
  if (!GameFlags::autopilot)
    return input->KeyDown(forwardKey)    ? 1
           : input->KeyDown(backwardKey) ? -1
                                         : -static_cast<int>(input->LeftStick(input->DrivingPad())[1]);
  if (autopilotTimer > AutopilotPeriod)
  {
    autopilotTimer = 0.0f;
    const int roll = RandomPercent();
    autopilotThrottle = roll < 5 ? -1 : roll < 15 ? 0 : 1;
  }
  return autopilotThrottle;
}

void CharacterController::ReportMissingParts(bool hasPhysics, bool hasCollider)
{
  if (reportedMissingParts)
    return;
  // Update comes here every frame while a part is missing; the flag keeps the message to one per
  // controller.
  reportedMissingParts = true;
  Error error(ComponentName, "Update");
  if (!hasPhysics)
    error.Add("The object \"" + owner->name + "\" has no Physics component.");
  if (!hasCollider)
    error.Add("The object \"" + owner->name + "\" has no Collider component.");
  error.Add("The boat is not driven.");
  std::cout << error;
}

Component* ReadCharacterController(Json::Value value)
{
  ComponentFields::CheckEntry(value, ComponentName);
  auto* controller = new CharacterController;
  controller->engineSound = ComponentFields::Text(value, ComponentName, "engineSound", "");
  return controller;
}

REGISTER_COMPONENT_READER("CharacterController", ReadCharacterController);
