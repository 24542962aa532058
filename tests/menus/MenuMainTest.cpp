#include "menus/MenuFixture.h"

#include "audio/AudioSystem.h"
#include "audio/AudioTestSupport.h"

#include "graphics/ShaderPool.h"
#include "graphics/ShaderWater.h"
#include "menus/HsvColour.h"
#include "menus/MenuMain.h"

#include <GL/glew.h>
#include <array>

namespace
{
constexpr float Pi = 3.14159265f;

struct HsvCase
{
  float hue;
  float value;
  glm::vec3 rgb;
};

void ExpectNear(const glm::vec4& actual, const glm::vec4& expected)
{
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "component " << i;
}
}

TEST(HsvColour, EverySectorOfTheWheelAndItsWrap)
{
  // One hue from the middle of each 60° sector, the edges at 0 and 60, and 390, which must equal
  // 30. At hue 30 green is 30/60 = 0.5; the last case halves every channel through the value.
  const HsvCase cases[] = {
    {0.0f, 1.0f, {1.0f, 0.0f, 0.0f}},   {30.0f, 1.0f, {1.0f, 0.5f, 0.0f}},  {60.0f, 1.0f, {1.0f, 1.0f, 0.0f}},
    {90.0f, 1.0f, {0.5f, 1.0f, 0.0f}},  {150.0f, 1.0f, {0.0f, 1.0f, 0.5f}}, {210.0f, 1.0f, {0.0f, 0.5f, 1.0f}},
    {270.0f, 1.0f, {0.5f, 0.0f, 1.0f}}, {330.0f, 1.0f, {1.0f, 0.0f, 0.5f}}, {390.0f, 1.0f, {1.0f, 0.5f, 0.0f}},
    {30.0f, 0.5f, {0.5f, 0.25f, 0.0f}},
  };
  for (const HsvCase& colour : cases)
  {
    SCOPED_TRACE(colour.hue);
    const glm::vec3 rgb = HsvToRgb(colour.hue, 1.0f, colour.value);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(rgb[i], colour.rgb[i], 1e-5f) << "component " << i;
  }
}

// Expected colours worked out by hand: brightness k = (sin(t/2 - π/2) + 1.2) / 4, hue 30 t degrees, and
// the crest is (r, g + 0.6 k, b + k).
TEST(MenuMainWater, CrestColourFollowsTheClock)
{
  // At t = π the sine is 0, so k = 1.2 / 4 = 0.3. Green is at its full 0.3 there, and 0.3 + 0.6 *
  // 0.3 = 0.48; blue is 0 + 0.3.
  const std::pair<float, glm::vec4> cases[] = {
    {0.0f, {0.05f, 0.03f, 0.05f, 1.0f}},           // darkest, red
    {Pi, {0.12876f, 0.48f, 0.3f, 1.0f}},           // half bright, hue 94°
    {2.0f * Pi, {0.0f, 0.80212f, 1.1f, 1.0f}},     // brightest, hue 188°
    {12.0f, {0.05996f, 0.03597f, 0.05996f, 1.0f}}, // hue round to red again, nearly darkest
  };
  for (const auto& [seconds, colour] : cases)
  {
    SCOPED_TRACE(seconds);
    ExpectNear(MenuMain::PeakColour(seconds), colour);
  }
}

class MenuMainTest : public MenuFixture
{
protected:
  static glm::vec4 Uniform(GLint location)
  {
    std::array<float, 4> values{};
    glGetUniformfv(ShaderPool::waterShader->programId, location, values.data());
    return glm::vec4(values[0], values[1], values[2], values[3]);
  }
};

TEST_F(MenuMainTest, TheMenuFeedsTheSeaItsOwnColoursEveryFrame)
{
  ASSERT_NE(ShaderPool::waterShader, nullptr);
  OpenMainMenu();
  // Opening the menu has already run one frame, so the clock has counted 90 frames, or 1.5 s.
  Step(89);
  const auto* menu = dynamic_cast<const MenuMain*>(LevelSpace()->state);
  ASSERT_NE(menu, nullptr);
  EXPECT_NEAR(menu->colourTimer, 1.5f, 1e-4f);
  const ShaderWater& water = *ShaderPool::waterShader;
  ExpectNear(Uniform(water.peakColor), MenuMain::PeakColour(1.5f));
  ExpectNear(Uniform(water.troughColor), glm::vec4(-0.5f, -0.5f, -0.5f, 1.0f));
  float frequency = 0.0f;
  glGetUniformfv(water.programId, water.frequency, &frequency);
  EXPECT_FLOAT_EQ(frequency, 0.3f);
  std::array<float, 2> size{};
  glGetUniformfv(water.programId, water.worldSize, size.data());
  EXPECT_EQ(size, (std::array<float, 2>{20.0f, 20.0f}));
}

// The title had no music of its own: after the logo's jingle the menu stood silent.
TEST_F(MenuMainTest, TheTitlesSongPlaysItsCalmLayersWhateverTheLastFightLeftAndFadesAsTheMenuGoes)
{
  AudioSystem* audio = EngineGlobals::audioSystem;
  ASSERT_TRUE(audio && audio->IsOn()) << "the tests need SDL's dummy sound driver";
  const std::string song = audio->GetLevelMusic("MainMenu");
  ASSERT_FALSE(song.empty());
  // The song swells in over its first seconds: it is heard from the frame the menu opens, the song loaded
  // beforehand so that both openings start it at once.
  audio->LoadEvent(song);
  // The start-up's splash began its jingle, which would play on under both.
  audio->StopEvent(audio->GetLevelMusic("TarnwelLogoSplash"), true);
  Step(1);
  const auto heardAsTheMenuOpens = [this] {
    OutputCapture capture;
    const StereoFrames heard = capture.Record(24 * 1024, [this] { OpenMainMenu(); });
    return Rms(heard.left, OutputCapture::LeadFrames + 2048, 24 * 1024);
  };

  const float fresh = heardAsTheMenuOpens();
  EXPECT_GT(fresh, 0.005f) << "the song is heard";
  EXPECT_TRUE(audio->IsEventPlaying(song));

  // A level's fight leaves the song's intensity up; the menu opened again starts it calm all the same.
  audio->SetEventParameter(1.0f, song, "Intensity");
  SpaceManager::Remove(level);
  Step(1);
  EXPECT_NEAR(heardAsTheMenuOpens(), fresh, 0.1f * fresh) << "no drums, bass or lead";

  SpaceManager::Remove(level);
  Step(1);
  const Uint32 deadline = SDL_GetTicks() + 5000;
  while (audio->IsEventPlaying(song) && SDL_GetTicks() < deadline)
  {
    SDL_Delay(10);
    Step(1);
  }
  EXPECT_FALSE(audio->IsEventPlaying(song)) << "faded out with the menu";
}
