#include "menus/SettingsMenu.h"

#include "audio/AudioSystem.h"
#include "core/Context.h"
#include "core/EngineGlobals.h"
#include "core/InputManager.h"
#include "graphics/ShaderPool.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteRegistry.h"
#include "graphics/TextureCache.h"
#include "menus/MenuInput.h"
#include "menus/SavedSettings.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <array>

namespace
{
const char* const PagePicture = "Resources/Visual/Menu/settings.png";
const char* const SelectorPicture = "Resources/Visual/Menu/cursor.png";
const char* const TickPicture = "Resources/Visual/Menu/fullscreenTick.png";
const char* const HoverEvent = "event:/UISFX/MenuHover";
const char* const PressSound = "MenuStart";
const char* const MusicBus = "bus:/Music";
const char* const EffectsBus = "bus:/SFX";

constexpr float PageScale = 30.0f;
constexpr float SelectorScale = 3.25f;
constexpr float SelectorX = -8.0f;
constexpr float SelectorTop = 9.16666667f;
constexpr float RowStep = 2.91666667f;
constexpr float SelectorStartY = -2.5f;
// A slider track runs from x = -6 (silent) to 22 (full).
constexpr float TrackStart = -6.0f;
constexpr float TrackLength = 28.0f;
constexpr float KnobDepth = 1.0f;
// Over the full-screen row's screen icon, which the page's picture draws empty.
constexpr glm::vec3 TickPosition{-3.6f, 9.5f, 1.0f};
constexpr float TickScale = 2.0f;
// The knobs' heights, by row (the slider rows only).
constexpr std::array<float, 4> KnobY{{0.0f, 6.25f, 3.3333333f, 0.41666666f}};

// Labels are in the page's left column; each row's band runs from its bottom to its top (exclusive).
constexpr float BandLeft = -25.8f;
constexpr float BandRight = -9.5f;
struct Band
{
  float bottom;
  float top;
};
// Indexed by row, so the order must match the Row enumerators. Each band is one RowStep high and
// centred on the selector's height for its row: the first has its middle at 9.1667, which is
// SelectorTop.
constexpr std::array<Band, 5> Bands{{
  {7.70833334f, 10.625000009999999f},
  {4.79166667f, 7.70833334f},
  {1.874999999999999f, 4.79166667f},
  {-1.0416666700000008f, 1.874999999999999f},
  {-3.958333340000001f, -1.0416666700000008f},
}};

// Relies on the three slider rows standing next to each other in the enum.
bool IsSlider(int row)
{
  return row >= SettingsMenu::MasterRow && row <= SettingsMenu::EffectsRow;
}

// Every row but MusicRow gives the effects bus, so callers deal with MasterRow first.
const char* BusOf(int row)
{
  return row == SettingsMenu::MusicRow ? MusicBus : EffectsBus;
}

float Volume(int row)
{
  // Without sound a slider reads as full, and since SetVolume then drops the change, sliding does
  // not add up from one update to the next.
  const AudioSystem* audio = EngineGlobals::audioSystem;
  if (!audio)
    return 1.0f;
  return row == SettingsMenu::MasterRow ? audio->GetMasterVolume() : audio->GetBusVolume(BusOf(row));
}

void SetVolume(int row, float volume)
{
  AudioSystem* audio = EngineGlobals::audioSystem;
  if (!audio)
    return;
  if (row == SettingsMenu::MasterRow)
    audio->SetMasterVolume(volume);
  else
    audio->SetBusVolume(BusOf(row), volume);
}

void PlaySound(const std::string& eventPath)
{
  if (AudioSystem* audio = EngineGlobals::audioSystem)
    audio->PlayEvent(eventPath);
}

// The name is looked up in the audio system first, unlike HoverEvent, which is already an event
// path.
void PlayNamedSound(const std::string& name)
{
  if (AudioSystem* audio = EngineGlobals::audioSystem)
    PlaySound(audio->GetLevelMusic(name));
}

// A plain picture object of the page; the picture is shown once the object is initialised.
Object* AddPicture(ObjectManager& objects, const std::string& name, const std::string& picture)
{
  Object* object = objects.AddObject(name);
  if (Texture* texture = GetTexture(picture))
    object->SetSprite(CreateTextureSprite(ShaderPool::textureShader, texture));
  object->Initialize();
  return object;
}

// Null when the object can not be made; the code that uses the knobs allows for that, and the row
// still works by keys.
Transform* MakeKnob(ObjectManager& objects)
{
  Object* knob = MakeObject(objects, "circleSlider");
  return knob ? &knob->transform : nullptr;
}

// Initialising this constant registers the maker, so no other code has to call for it.
const bool registered = StateFactory::RegisterMaker(SettingsMenuState, []() -> State* { return new SettingsMenu; });
}

void SettingsMenu::Load()
{
  GetTexture(PagePicture);
  GetTexture(SelectorPicture);
  MakeObject(objects, "mouseCursor");
  page = &AddPicture(objects, "settings", PagePicture)->transform;
  selector = &AddPicture(objects, "menuSelec", SelectorPicture)->transform;
  fullscreenTick = AddPicture(objects, "fullscreenTick", TickPicture);
  masterKnob = MakeKnob(objects);
  musicKnob = MakeKnob(objects);
  effectsKnob = MakeKnob(objects);
  cover.Cover(space);
}

void SettingsMenu::Initialize()
{
  page->SetScale(glm::vec3(PageScale, PageScale, 0.0f));
  selector->SetScale(glm::vec3(SelectorScale, SelectorScale, 0.0f));
  selector->SetPosition(glm::vec3(SelectorX, SelectorStartY, 0.0f));
  fullscreenTick->transform.SetScale(glm::vec3(TickScale, TickScale, 0.0f));
  fullscreenTick->transform.SetPosition(TickPosition);
  ShowWindowMode();
  for (int slider = MasterRow; slider <= EffectsRow; ++slider)
    if (Transform* knob = Knob(slider))
      knob->SetPosition(KnobPosition(slider, Volume(slider)));
  // From where the mouse is now, so a button still held from the menu below does not drag a knob
  // by the whole distance from the origin.
  mouse = previousMouse = MouseInWorld();
  saved = SavedSettings::Current();
}

bool SettingsMenu::Update()
{
  InputManager& input = *InputManager::GetInstance();
  // From any row, as it leaves the pause menu: the player expects the key to step back out of a page.
  if (MenuInput::BackPressed(input))
  {
    PlayNamedSound(PressSound);
    Back();
    return true;
  }
  previousRow = row;
  ChooseRow(input);
  selector->SetPosition(glm::vec3(SelectorX, SelectorTop - RowStep * static_cast<float>(row), 0.0f));
  if (row != previousRow)
    PlaySound(HoverEvent);
  // Taken on every row, so that a press begun on a slider (a knob's drag run on over a label) is not a
  // press of the button it ends on.
  const bool pressed = MenuInput::ConfirmPressed(input) | input.MouseButtonPressed(0);
  if (IsSlider(row))
    Slide(input);
  else if (pressed)
    PressButton();
  previousMouse = mouse;
  SaveWhenSettled(input);
  return true;
}

void SettingsMenu::ShowWindowMode()
{
  if (Sprite* tick = fullscreenTick->GetSprite())
    tick->color.a = EngineGlobals::fullscreen ? 1.0f : 0.0f;
}

void SettingsMenu::Unload()
{
  // Catches a change still under way, such as a slider key held down while the page goes.
  SaveChanges();
}

glm::vec3 SettingsMenu::KnobPosition(int sliderRow, float volume)
{
  // A volume of 0.5 stands at x = 28 * 0.5 - 6 = 8. The row must be a slider row, as KnobY has no
  // entry for BackRow.
  return glm::vec3(TrackLength * volume + TrackStart, KnobY[sliderRow], KnobDepth);
}

int SettingsMenu::BandRow(glm::vec2 point)
{
  // The comparisons are strict, so a point exactly on the line between two bands belongs to
  // neither.
  if (!(BandLeft < point.x && point.x < BandRight))
    return -1;
  for (std::size_t band = 0; band < Bands.size(); ++band)
    if (Bands[band].bottom < point.y && point.y < Bands[band].top)
      return static_cast<int>(band);
  return -1;
}

Transform* SettingsMenu::Knob(int sliderRow) const
{
  switch (sliderRow)
  {
  case MasterRow: return masterKnob;
  case MusicRow: return musicKnob;
  case EffectsRow: return effectsKnob;
  default: return nullptr;
  }
}

float SettingsMenu::Distance(int sliderRow) const
{
  switch (sliderRow)
  {
  case MasterRow: return masterDistance;
  case MusicRow: return musicDistance;
  default: return effectsDistance;
  }
}

glm::vec2 SettingsMenu::MouseInWorld() const
{
  const InputManager& input = *InputManager::GetInstance();
  // ScreenToWorld converts the array in place; if the space is not found, the screen position is
  // returned as it is.
  float point[2] = {input.mousePosition[0], input.mousePosition[1]};
  if (Space* own = SpaceManager::Find(space))
    own->ScreenToWorld(point);
  return glm::vec2(point[0], point[1]);
}

void SettingsMenu::ChooseRow(InputManager& input)
{
  // The list does not wrap: Up stops at the top row and Down at "back".
  row = std::clamp(row + MenuInput::Step(input), static_cast<int>(FullscreenRow), static_cast<int>(BackRow));
  mouse = MouseInWorld();
  const int band = BandRow(mouse);
  if (band != -1)
    row = band;
  auto distanceTo = [this](const Transform* knob) {
    return knob ? glm::distance(mouse, glm::vec2(knob->position)) : KnobReach;
  };
  masterDistance = distanceTo(masterKnob);
  musicDistance = distanceTo(musicKnob);
  effectsDistance = distanceTo(effectsKnob);
  if (masterDistance < KnobReach)
    row = MasterRow;
  else if (musicDistance < KnobReach)
    row = MusicRow;
  else if (effectsDistance < KnobReach)
    row = EffectsRow;
}

void SettingsMenu::Slide(InputManager& input)
{
  // Holding a key sweeps the whole range in one second; a held knob follows the mouse along its track.
  float volume = Volume(row);
  if (MenuInput::HeldLeft(input))
    volume -= EngineGlobals::dt;
  if (MenuInput::HeldRight(input))
    volume += EngineGlobals::dt;
  if (input.MouseButtonDown(0) && Distance(row) < KnobReach)
    volume += (mouse.x - previousMouse.x) / TrackLength;
  volume = std::clamp(volume, 0.0f, 1.0f);
  SetVolume(row, volume);
  if (Transform* knob = Knob(row))
    knob->SetPosition(KnobPosition(row, volume));
}

void SettingsMenu::PressButton()
{
  PlayNamedSound(PressSound);
  if (row == FullscreenRow)
  {
    Context::ToggleFullscreen();
    ShowWindowMode();
  }
  else
    Back();
}

void SettingsMenu::Back()
{
  cover.Uncover(space);
  SpaceManager::Remove(space);
}

void SettingsMenu::SaveWhenSettled(const InputManager& input)
{
  if (!MenuInput::HeldLeft(input) && !MenuInput::HeldRight(input) && !input.MouseButtonDown(0))
    SaveChanges();
}

void SettingsMenu::SaveChanges()
{
  const PlayerSettings current = SavedSettings::Current();
  if (current == saved)
    return;
  SavedSettings::Save(current);
  // Save gives no result, so a failed write is not tried again until a setting changes once more.
  saved = current;
}
