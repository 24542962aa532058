#include "core/InputManager.h"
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

  EXPECT_TRUE(ScriptPlayer().Play(game, InputScript::Parse("hold 1 W\nwait 0.5\nshot " + picture + "\n", "drive.script")));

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

// Mouse points recorded in a window of another size land where they were in the picture; the size a script
// names holds for the parts of it played after.
TEST_F(ScriptPlayerScenario, MousePointsTakenInAnotherWindowSizeAreScaledToThisWindow)
{
  OpenLevel("scenario/boat_range.json");
  const int width = EngineGlobals::windowWidth;
  const int height = EngineGlobals::windowHeight;
  const auto size = [](int w, int h) { return "window " + std::to_string(w) + " " + std::to_string(h) + "\n"; };
  const auto mouse = [](int x, int y) { return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1\n"; };
  struct Case
  {
    std::string before; // played first, by the same player
    std::string move;
    glm::vec2 landed;
  };
  const Case cases[] = {
    {"", mouse(10, 20), {10.0f, 20.0f}},
    {size(width, height), mouse(10, 20), {10.0f, 20.0f}},
    {size(2 * width, 2 * height), mouse(2 * width - 1, 1), {width - 1, 0.0f}},
    {size(2 * width, 4 * height), mouse(width, 2 * height + 3), {width / 2, height / 2}},
    {size(width / 2, height / 2), mouse(width / 4, 0), {2 * (width / 4) + 1, 1.0f}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.before + c.move);
    ScriptPlayer player;
    ASSERT_TRUE(player.Play(game, InputScript::Parse(c.before, "size.script")));
    ASSERT_TRUE(player.Play(game, InputScript::Parse(c.move, "move.script")));
    const float* position = InputManager::GetInstance()->mousePosition;
    EXPECT_EQ(glm::vec2(position[0], position[1]), c.landed);
  }
}
