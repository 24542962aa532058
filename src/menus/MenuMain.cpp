/*
 * Runs the title screen: Load sets the water's fixed values, builds the menu and starts the song,
 * Update recolours the water from the time passed, and Unload fades the song out. Without a water
 * shader or an audio system those parts are skipped and the menu still loads.
 */
#include "menus/MenuMain.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderWater.h"
#include "menus/HsvColour.h"
#include "menus/MenuLayout.h"
#include "screens/ScreenMusic.h"
#include "spaces/StateFactory.h"

#include <GL/glew.h>
#include <cmath>
#include <string>

namespace
{
constexpr float WaveFrequency = 0.3f;
constexpr float WaterSize = 20.0f;
constexpr float HueDegreesPerSecond = 30.0f;
const glm::vec4 TroughColour(-0.5f, -0.5f, -0.5f, 1.0f);

// The title's song: the first level's, its calm layers alone, fading out as the menu goes.
const char* const Song = "MainMenu";
const char* const SongIntensity = "Intensity";

// The constant exists for its initialiser, which registers the maker during static initialisation.
const bool registered = StateFactory::RegisterMaker(MenuMainState, []() -> State* { return new MenuMain; });

void PlaySong()
{
  AudioSystem* audio = EngineGlobals::audioSystem;
  if (!audio)
    return;
  const std::string song = audio->GetLevelMusic(Song);
  audio->PresetEventParameter(0.0f, song, SongIntensity);
  audio->PlayEvent(song);
}
}

void MenuMain::Load()
{
  if (ShaderWater* water = ShaderPool::waterShader)
  {
    // glUniform calls write to the program in use, so the water shader must be bound first.
    water->Use();
    glUniform1f(water->frequency, WaveFrequency);
    glUniform2f(water->worldSize, WaterSize, WaterSize);
  }
  LoadMenuLayout(objects, LayoutPath);
  PlaySong();
}

void MenuMain::Unload()
{
  ScreenMusic::FadeOutNamed(Song);
}

bool MenuMain::Update()
{
  colourTimer += EngineGlobals::dt;
  if (ShaderWater* water = ShaderPool::waterShader)
  {
    water->SetColours(PeakColour(colourTimer), TroughColour);
  }
  return true;
}

glm::vec4 MenuMain::PeakColour(float seconds)
{
  // The quarter-turn offset starts the sine at its lowest: at 0 seconds (-1 + 1.2) * 0.25 gives
  // 0.05, and at 2π seconds (1 + 1.2) * 0.25 gives 0.55.
  const float brightness = static_cast<float>((std::sin(0.5 * seconds - 1.5707963) + 1.2) * 0.25);
  const glm::vec3 hue = HsvToRgb(HueDegreesPerSecond * seconds, 1.0f, brightness);
  return glm::vec4(hue.r, hue.g + 0.6f * brightness, hue.b + brightness, 1.0f);
}
