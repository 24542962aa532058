/*
 * Loads the title menu's layout and animates the colours of the water behind it. Load sets the
 * values that stay fixed, and Update advances the timer and sends new colours each frame; both
 * skip the water when its shader is null.
 */
#include "menus/MenuMain.h"

#include "core/EngineGlobals.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderWater.h"
#include "menus/HsvColour.h"
#include "menus/MenuLayout.h"
#include "spaces/StateFactory.h"

#include <GL/glew.h>
#include <cmath>

namespace
{
constexpr float WaveFrequency = 0.3f;
constexpr float WaterSize = 20.0f;
constexpr float HueDegreesPerSecond = 30.0f;
const glm::vec4 TroughColour(-0.5f, -0.5f, -0.5f, 1.0f);

const bool registered = StateFactory::RegisterMaker(MenuMainState, []() -> State* { return new MenuMain; });
}

void MenuMain::Load()
{
  if (ShaderWater* water = ShaderPool::waterShader)
  {
    // The glUniform calls act on the program in use, so Use has to come first.
    water->Use();
    glUniform1f(water->frequency, WaveFrequency);
    glUniform2f(water->worldSize, WaterSize, WaterSize);
  }
  LoadMenuLayout(objects, LayoutPath);
}

bool MenuMain::Update()
{
  colourTimer += EngineGlobals::dt;
  if (ShaderWater* water = ShaderPool::waterShader)
  {
    const glm::vec4 peak = PeakColour(colourTimer);
    water->Use();
    glUniform4f(water->peakColor, peak.r, peak.g, peak.b, peak.a);
    glUniform4f(water->troughColor, TroughColour.r, TroughColour.g, TroughColour.b, TroughColour.a);
  }
  return true;
}

glm::vec4 MenuMain::PeakColour(float seconds)
{
  // The shift of a quarter turn starts the swing at its lowest point: 0 seconds gives (-1 + 1.2) *
  // 0.25 = 0.05.
  const float brightness = static_cast<float>((std::sin(0.5 * seconds - 1.5707963) + 1.2) * 0.25);
  const glm::vec3 hue = HsvToRgb(HueDegreesPerSecond * seconds, 1.0f, brightness);
  // Blue can pass 1: at brightness 0.55 a pure blue hue gives 0.55 + 0.55 = 1.1.
  return glm::vec4(hue.r, hue.g + 0.6f * brightness, hue.b + brightness, 1.0f);
}
