#pragma once

#include "objects/Component.h"
#include "spaces/SpaceID.h"

#include <array>
#include <json/json.h>

class Object;

// The driver's controls on the player's boat: selects one of the four systems (number keys or pad 0's
// hat left/right) and moves energy between it and the free pool (O/P or the hat down/up), then shows the
// distribution on the HUD. The only writer of the EnergyDistribution record.
class EnergyController : public Component
{
public:
  static constexpr int PipsPerSystem = 4;
  static constexpr int EnergyPipCount = 16;
  static constexpr int FreePipCount = 10;

  EnergyController() : Component("EnergyController") {}

  // Called by the boat's CharacterHealth once it has made the HUD space.
  void SetUpHud(SpaceID hud);
  void Update() override;

  float transferCounter = 0.0f;
  SpaceID hudSpace = NoSpace;
  std::array<Object*, EnergyPipCount> energyPips{};
  std::array<Object*, FreePipCount> freePips{};
  Object* highlight = nullptr;

private:
  void ReadSelection();
  void Wrap();
  void TakeEnergyOut();
  void PutEnergyIn();
  void ShowDistribution();
  void FeedSoundParameters() const;
};

Component* ReadEnergyController(Json::Value value);
