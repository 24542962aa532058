#include "core/EngineGlobals.h"
#include "core/Game.h"
#include "core/InputScript.h"
#include "core/ScriptPlayer.h"
#include "objects/Object.h"
#include "spaces/Level.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/State.h"
#include "status/CharacterHealth.h"
#include "support/OwnProcess.h"

#include <algorithm>
#include <fstream>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// Each level is played by the real game from a fresh start, as `hullrun LEVEL --script FILE` plays it.
HULLRUN_OWN_PROCESS();

namespace
{
struct Playthrough
{
  const char* level;
  const char* script; // in tests/bots/, written by scripts/record-bots.sh
  const char* next;   // the level the exit opens; null for the credits
};

bool Shown(StateType type)
{
  const auto& spaces = SpaceManager::Spaces();
  return std::any_of(spaces.begin(), spaces.end(), [type](const Space* space) { return space->state->type == type; });
}

const State* Bottom()
{
  return SpaceManager::Spaces().empty() ? nullptr : SpaceManager::Spaces().front()->state;
}

std::string LevelPath(const State* state)
{
  const auto* level = dynamic_cast<const Level*>(state);
  return level ? level->levelPath : std::string();
}

std::string Describe(const State* state)
{
  if (!state)
    return "no space at all";
  const std::string path = LevelPath(state);
  return path.empty() ? "a space of state type " + std::to_string(state->type) : "the level " + path;
}

// How far the script has got, and the boat as last seen in the level the script started in.
class Progress
{
public:
  explicit Progress(std::string startLevel) : startLevel(std::move(startLevel)) {}

  void Watch(int line, int frames)
  {
    this->line = line;
    this->frames = frames;
    sank = sank || Shown(LoseScreenState);
    const State* bottom = Bottom();
    const Object* boat = bottom && LevelPath(bottom) == startLevel ? bottom->objects.Find("Player") : nullptr;
    const auto* hull = boat ? boat->GetComponent<CharacterHealth>() : nullptr;
    if (!hull)
      return;
    position = glm::vec2(boat->transform.position);
    health = hull->health;
  }

  bool Sank() const { return sank; }

  std::string Where() const
  {
    std::ostringstream text;
    text << "by line " << line << " (" << static_cast<float>(frames) * InputScript::FrameTime
         << " s) of the script; the boat was last seen at (" << position.x << ", " << position.y << ") with " << health
         << " health";
    return text.str();
  }

private:
  std::string startLevel;
  int line = 0;
  int frames = 0;
  bool sank = false;
  glm::vec2 position{0.0f};
  float health = 0.0f;
};
}

class PlaythroughTest : public testing::Test
{
protected:
  void TearDown() override
  {
    if (EngineGlobals::contextExists)
      game.Shutdown();
  }

  // Plays the script a line at a time, looking at the game after each, and expects the boat to come
  // through alive with the next level (or the credits) open at the bottom of the stack.
  void Play(const Playthrough& run)
  {
    if (EngineGlobals::contextExists)
      GTEST_SKIP() << "another test in this process holds the one context";
    const std::string script = std::string(HULLRUN_TESTS_ROOT) + "bots/" + run.script;
    ASSERT_NO_THROW(InputScript::Read(script));
    game.ReadArguments({run.level, "--script", script});
    game.StartUp();
    Progress progress(LevelPath(Bottom()));
    ASSERT_FALSE(LevelPath(Bottom()).empty()) << run.level << " did not open";

    std::ifstream lines(script);
    std::string line;
    int frames = 0;
    ScriptPlayer player;
    for (int number = 1; std::getline(lines, line) && !progress.Sank(); ++number)
    {
      const std::vector<ScriptCommand> commands = InputScript::Parse(line, script);
      for (const ScriptCommand& command : commands)
        frames += command.kind == ScriptCommand::Frames ? command.frames : 0;
      ASSERT_TRUE(player.Play(game, commands)) << "the game stopped " << progress.Where();
      progress.Watch(number, frames);
    }

    ASSERT_FALSE(progress.Sank()) << "The boat sank " << progress.Where();
    if (run.next)
      EXPECT_EQ(LevelPath(Bottom()), run.next)
        << "The script ended with " << Describe(Bottom()) << " at the bottom " << progress.Where();
    else
      EXPECT_TRUE(Bottom() && Bottom()->type == EndCreditsScreenState)
        << "The script ended with " << Describe(Bottom()) << " at the bottom " << progress.Where();
  }

  Game game;
};

TEST_F(PlaythroughTest, Level1ReachesItsExitAndOpensLevel2)
{
  Play({"Resources/levels/Level1.lvl", "Level1.script", "Resources/levels/Level2.lvl"});
}

TEST_F(PlaythroughTest, Level2ReachesItsExitAndOpensLevel3)
{
  Play({"Resources/levels/Level2.lvl", "Level2.script", "Resources/levels/Level3.lvl"});
}

TEST_F(PlaythroughTest, Level3ReachesItsExitAndOpensTheCredits)
{
  Play({"Resources/levels/Level3.lvl", "Level3.script", nullptr});
}
