#pragma once

#include "objects/Component.h"

#include <json/json.h>
#include <string>

class Emitter;
class Transform;

// Drives the player's boat: steering and throttle keys (or the autopilot's random choices) turn a rudder
// and push the boat's Physics, part of the sideways drift is bled off, the engine sound follows the
// throttle and two wake emitters run while the boat is fast. Speed and turning scale with the energy
// given to propulsion.
class CharacterController : public Component
{
public:
  // The boat's handling, per level of energy: thrust (speed), rudder swing and rudder limit (turning).
  // The angle of the rudder over RudderPerAngularVelocity is the turn rate.
  static constexpr float ThrustPerLevel = 6.0f;
  static constexpr float SteerRatePerLevel = 1.3f * 70.0f;
  static constexpr float MaximumRudderPerLevel = 0.3f * 60.0f;
  static constexpr float RudderPerAngularVelocity = 45.0f;

  CharacterController();
  ~CharacterController() override;
  CharacterController(const CharacterController&) = delete;
  CharacterController& operator=(const CharacterController&) = delete;
  void Update() override;
  void Initialize() override;

  int forwardKey = 26;  // W
  int backwardKey = 22; // S
  int leftKey = 4;      // A
  int rightKey = 7;     // D
  int steerInput = 0;
  int throttleInput = 0;
  float rudder = 0.0f; // the angular velocity is rudder / 45
  std::string engineEvent = "event:/SFX/enginesound";
  bool engineStarted = false;
  // Which of the engine event's starts this boat made.
  unsigned engineStart = 0;
  Transform* wakeTransforms[2] = {nullptr, nullptr}; // owned by their emitters
  Emitter* wakeEmitters[2] = {nullptr, nullptr};
  bool autopilotLatch = false;
  float autopilotTimer = 0.0f;
  // The archetype's "engineSound", kept as read; the engine always plays engineEvent.
  std::string engineSound;

private:
  int ChooseSteering() const;
  int ChooseThrottle();
  void ReportMissingParts(bool hasPhysics, bool hasCollider);

  // True once the boat is reported as missing its Physics or Collider.
  bool reportedMissingParts = false;
};

Component* ReadCharacterController(Json::Value value);
