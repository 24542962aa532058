/*
 * Turns the driver's input into moves of single energy units, then mirrors the result on the HUD
 * and in the sound parameters. Levels, free pool and selection live in the shared
 * EnergyDistribution record, from which CharacterHealth takes its shield ceiling; only the
 * transfer counter and the HUD objects belong to the component. Within a frame the order matters:
 * reading the selection may push it one step out of range, and Wrap must bring it back before it
 * is used as an index.
 */
#include "status/EnergyController.h"

#include "core/InputManager.h"
#include "objects/Archetypes.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "status/EnergyDistribution.h"
#include "status/StatusDisplay.h"
#include "status/StatusSound.h"

namespace
{
constexpr int HatUp = SDL_HAT_UP;
constexpr int HatRight = SDL_HAT_RIGHT;
constexpr int HatDown = SDL_HAT_DOWN;
constexpr int HatLeft = SDL_HAT_LEFT;
constexpr int ShieldSystem = EnergyDistribution::Shield;
constexpr int LastSystem = EnergyDistribution::SystemCount - 1;
// Highest value Wrap leaves in the transfer counter; a float because the counter is sent as a
// sound parameter.
constexpr float LastTransferStep = 3.0f;

const char* const HoverSound = "event:/UISFX/InventoryHover";

struct SelectionKey
{
  SDL_Scancode key;
  int system;
};

// Tested in this order, so when several are pressed in one frame the last of them wins.
constexpr SelectionKey SelectionKeys[] = {{SDL_SCANCODE_1, 0}, {SDL_SCANCODE_2, 1}, {SDL_SCANCODE_3, 2},
                                          {SDL_SCANCODE_4, 3}, {SDL_SCANCODE_7, 0}, {SDL_SCANCODE_8, 1},
                                          {SDL_SCANCODE_9, 2}, {SDL_SCANCODE_0, 3}};

// Four columns, one per system, of four pips stacked upward; the free pool in a row beneath.
constexpr float PipColumnSpacing = 2.5f;
constexpr float PipColumnLeft = -22.3f;
constexpr float PipRowSpacing = 0.3f;
constexpr float PipBottom = -12.0f;
constexpr float PipDepth = 1.0f;
constexpr float FreePipSpacing = 1.05f;
constexpr float FreePipLeft = -23.8f;
constexpr float FreePipY = -13.85f;
constexpr float FreePipDepth = -1.0f;
constexpr float HighlightLeft = -22.825f;
constexpr float HighlightY = -11.45f;
// Used only at creation; ShowDistribution then places the highlight at HighlightDepth.
constexpr float HighlightMadeDepth = 0.0f;
constexpr float HighlightDepth = 2.0f;

// Returns a reference, so callers change the record itself. The index is not checked:
// selectedSystem must be 0 to 3, which holds once Wrap has run.
std::int32_t& SelectedLevel()
{
  return EnergyDistribution::energyLevels[EnergyDistribution::selectedSystem];
}
}

void EnergyController::SetUpHud(SpaceID hud)
{
  hudSpace = hud;
  ObjectManager* objects = StatusDisplay::HudObjects(hud);
  if (!objects)
    return;
  // Pips are numbered column by column, bottom first: k = 6 is column 1, row 2, at x = -19.8 and y
  // = -11.4. ShowDistribution relies on this order.
  for (int k = 0; k < EnergyPipCount; ++k)
    energyPips[k] = MakeObject(*objects, PipColumnSpacing * (k / PipsPerSystem) + PipColumnLeft,
                               PipRowSpacing * (k % PipsPerSystem) + PipBottom, PipDepth, "energyPip");
  for (int j = 0; j < FreePipCount; ++j)
    freePips[j] = MakeObject(*objects, FreePipSpacing * j + FreePipLeft, FreePipY, FreePipDepth, "medPip");
  highlight = MakeObject(*objects, HighlightLeft, HighlightY, HighlightMadeDepth, "energyHighlight");
}

void EnergyController::Update()
{
  ReadSelection();
  Wrap();
  // Taking out comes before putting in, so pressing both on a full system goes 4, 3, 4 and changes
  // nothing; the other order would refuse the put and leave 3.
  TakeEnergyOut();
  PutEnergyIn();
  ShowDistribution();
  FeedSoundParameters();
}

void EnergyController::ReadSelection()
{
  InputManager* input = InputManager::GetInstance();
  for (const SelectionKey& selection : SelectionKeys)
  {
    if (!input->KeyPressed(selection.key))
      continue;
    EnergyDistribution::selectedSystem = selection.system;
    StatusSound::Play(HoverSound);
  }
  // The hat steps from whatever the number keys just chose: key 4 with hat right gives 3, then 4,
  // which Wrap turns into 0.
  if (input->JoystickHatPressed(input->DrivingPad(), HatRight))
  {
    ++EnergyDistribution::selectedSystem;
    StatusSound::Play(HoverSound);
  }
  if (input->JoystickHatPressed(input->DrivingPad(), HatLeft))
  {
    --EnergyDistribution::selectedSystem;
    StatusSound::Play(HoverSound);
  }
}

void EnergyController::Wrap()
{
  // Jumping to the opposite end is enough, since the hat moves the selection at most one step past
  // either end in a frame.
  std::int32_t& selected = EnergyDistribution::selectedSystem;
  if (selected > LastSystem)
    selected = 0;
  else if (selected < 0)
    selected = LastSystem;
  if (transferCounter > LastTransferStep)
    transferCounter = 0.0f;
  else if (transferCounter < 0.0f)
    transferCounter = LastTransferStep;
}

void EnergyController::TakeEnergyOut()
{
  InputManager* input = InputManager::GetInstance();
  if (!input->KeyPressed(SDL_SCANCODE_O) && !input->JoystickHatPressed(input->DrivingPad(), HatDown))
    return;
  std::int32_t& level = SelectedLevel();
  // An empty system gives nothing, and the press passes without a sound or a change to the
  // counter.
  if (level <= 0)
    return;
  // The two changes belong together: they keep the levels plus the free pool at ten.
  --level;
  ++EnergyDistribution::freeEnergy;
  transferCounter -= 1.0f;
  StatusSound::PlayNamed(EnergyDistribution::selectedSystem == ShieldSystem ? "ShieldDown" : "EnergyDown");
}

void EnergyController::PutEnergyIn()
{
  InputManager* input = InputManager::GetInstance();
  if (!input->KeyPressed(SDL_SCANCODE_P) && !input->JoystickHatPressed(input->DrivingPad(), HatUp))
    return;
  std::int32_t& level = SelectedLevel();
  // Refused when the system is full or the pool is empty. From level 3 with one unit free, a press
  // gives 4 and 0, and the next is refused on both counts.
  if (level >= EnergyDistribution::MaximumLevel || EnergyDistribution::freeEnergy <= 0)
    return;
  ++level;
  --EnergyDistribution::freeEnergy;
  transferCounter += 1.0f;
  StatusSound::PlayNamed(EnergyDistribution::selectedSystem == ShieldSystem ? "ShieldUp" : "EnergyUp");
}

void EnergyController::ShowDistribution()
{
  // The pips live in the HUD space; once that space is gone they are too.
  if (!StatusDisplay::HudObjects(hudSpace))
    return;
  for (int system = 0; system < EnergyDistribution::SystemCount; ++system)
  {
    // First pip of this system's column; system 2 starts at index 8 and covers 8 to 11.
    Object* const* column = energyPips.data() + system * PipsPerSystem;
    StatusDisplay::LightPips(column, column + PipsPerSystem, EnergyDistribution::energyLevels[system],
                             StatusDisplay::FullPip);
  }
  StatusDisplay::LightPips(freePips.data(), freePips.data() + FreePipCount, EnergyDistribution::freeEnergy,
                           StatusDisplay::MediumPip);
  // Shares the pip columns' spacing so that it follows them: system 2 puts it at x = -17.825,
  // 0.525 left of that column's pips.
  if (highlight)
    PlaceObject(*highlight, PipColumnSpacing * EnergyDistribution::selectedSystem + HighlightLeft, HighlightY,
                HighlightDepth);
}

// Runs after the transfers, and on frames without one too. The shield events get the running
// transfer counter, while the energy events get the selected system's level, whichever system that
// is.
void EnergyController::FeedSoundParameters() const
{
  const float level = static_cast<float>(SelectedLevel());
  StatusSound::SetParameter("event:/SFX/ShieldIncrease", "ShieldLevel", transferCounter);
  StatusSound::SetParameter("event:/SFX/ShieldDecrease", "ShieldLevel", transferCounter);
  StatusSound::SetParameter("event:/SFX/EnergyAdd", "EnergyLevel", level);
  StatusSound::SetParameter("event:/SFX/EnergyMinus", "EnergyLevel", level);
}

// The JSON value is ignored: a new controller starts from its defaults, and the energy itself is
// kept in the shared record.
Component* ReadEnergyController(Json::Value)
{
  return new EnergyController;
}

REGISTER_COMPONENT_READER("EnergyController", ReadEnergyController);
