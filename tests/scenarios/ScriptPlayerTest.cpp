#include "core/ScriptPlayer.h"

#include "ScenarioFixture.h"

#include <filesystem>
#include <stb_image.h>

class ScriptPlayerScenario : public ScenarioFixture
{
};

// A recorded script steers the real game and takes a picture of what the player sees.
TEST_F(ScriptPlayerScenario, AScriptDrivesTheBoatAndSavesTheWindowAsItLooks)
{
  OpenLevel("scenario/boat_range.json");
  const Object* boat = Find("Player");
  ASSERT_NE(boat, nullptr);
  const glm::vec3 start = boat->transform.position;
  const std::string picture = (std::filesystem::temp_directory_path() / "hullrun_script_shot.png").string();
  std::filesystem::remove(picture);

  EXPECT_TRUE(ScriptPlayer(InputScript::Parse("hold 1 W\nwait 0.5\nshot " + picture + "\n", "drive.script"))
                .Play(game));

  EXPECT_GT(glm::length(boat->transform.position - start), 1.0f) << "holding W drives the boat";
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(picture.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << picture;
  EXPECT_EQ(width, EngineGlobals::windowWidth);
  EXPECT_EQ(height, EngineGlobals::windowHeight);
  // The sea fills the window: a picture read after the swap would be the cleared, black back buffer.
  const std::size_t count = static_cast<std::size_t>(width) * height * 3;
  std::size_t dark = 0;
  for (std::size_t i = 0; i < count; i += 3)
    dark += pixels[i] + pixels[i + 1] + pixels[i + 2] < 30 ? 1 : 0;
  stbi_image_free(pixels);
  EXPECT_LT(dark, count / 3 / 2);
}
