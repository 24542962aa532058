#include "core/EngineGlobals.h"
#include "core/Game.h"
#include "core/SyntheticInput.h"
#include "gameplay/GameFlags.h"
#include "objects/Object.h"
#include "spaces/Level.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/State.h"
#include "spaces/StateFactory.h"
#include "status/CharacterHealth.h"
#include "status/EnergyDistribution.h"
#include "support/OwnProcess.h"
#include "support/Pointer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Each run starts the whole game.
HULLRUN_GAME_PROCESS();

// A player's run through the screens and menus, as the real game starts it: every step goes through
// SDL's queue into the real InputManager and the real frame loop at a fixed step, and the test reads the
// space stack a player would see after it.
class FlowScenario : public testing::Test
{
protected:
  // A coarse step: the run waits through a minute of screens and fades, and the step only sets how many
  // frames that takes.
  static constexpr float FrameTime = 1.0f / 20.0f;

  void SetUp() override
  {
    if (EngineGlobals::contextExists)
      GTEST_SKIP() << "another test in this process holds the one context";
    EnergyDistribution::energyLevels = {1, 1, 0, 0};
    EnergyDistribution::freeEnergy = 8;
    GameFlags::dialoguePending = true;
    GameFlags::restartLevelPath = Level::FirstLevelPath;
    game.StartUp();
    // Where the display leaves the pointer at the start: mid-window, over the main menu's second row and
    // the pause menu's, where it rests while these players use the keys.
    PointerTo(EngineGlobals::windowWidth / 2, EngineGlobals::windowHeight / 2);
  }

  void TearDown() override
  {
    if (EngineGlobals::contextExists)
      game.Shutdown();
    StateFactory::ResetExists();
  }

  // False once the game has asked to stop.
  bool Wait(float seconds)
  {
    for (int frame = 0; frame < static_cast<int>(seconds / FrameTime + 0.5f); ++frame)
    {
      if (!game.RunFrame(FrameTime))
        return false;
    }
    return true;
  }

  bool Tap(SDL_Scancode key)
  {
    SyntheticInput::Key(key, true);
    const bool running = Wait(2 * FrameTime);
    SyntheticInput::Key(key, false);
    return running && Wait(FrameTime);
  }

  // The state types of the space stack, bottom first, without transitions still fading.
  static std::vector<StateType> Stack()
  {
    std::vector<StateType> types;
    for (Space* space : SpaceManager::Spaces())
      types.push_back(space->state->type);
    return types;
  }

  static Space* Top() { return SpaceManager::Spaces().empty() ? nullptr : SpaceManager::Spaces().back(); }

  static const Level* PlayedLevel()
  {
    for (Space* space : SpaceManager::Spaces())
      if (const auto* level = dynamic_cast<const Level*>(space->state))
        return level;
    return nullptr;
  }

  static CharacterHealth* BoatHealth()
  {
    for (Space* space : SpaceManager::Spaces())
      if (Object* boat = space->state->objects.Find("Player"))
        return boat->GetComponent<CharacterHealth>();
    return nullptr;
  }

  Game game;
};

TEST_F(FlowScenario, SplashLogoMenuLevelPauseDeathAndBackAgain)
{
  using Types = std::vector<StateType>;
  ASSERT_EQ(Stack(), (Types{SplashScreenState}));
  ASSERT_TRUE(Wait(10.1f));
  EXPECT_EQ(Stack(), (Types{LogoScreenState})) << "the splash hands over after 10 s";
  ASSERT_TRUE(Wait(3.6f));
  EXPECT_EQ(Stack(), (Types{MenuMainState})) << "and the logo 3.5 s later";

  // "StartGame" is the first row: Return starts the first level through a transition.
  ASSERT_TRUE(Tap(SDL_SCANCODE_RETURN));
  ASSERT_TRUE(Wait(7.5f));
  ASSERT_NE(PlayedLevel(), nullptr);
  EXPECT_EQ(PlayedLevel()->levelPath, Level::FirstLevelPath);
  EXPECT_EQ(Stack(), (Types{LevelState, HUDoverlayState, DialogueOverlayState})) << "the first level opens the dialogue";

  ASSERT_TRUE(Tap(SDL_SCANCODE_ESCAPE));
  EXPECT_EQ(Stack().back(), MenuPauseState);
  for (Space* space : SpaceManager::Spaces())
    EXPECT_EQ(space->paused, space != Top()) << "the pause menu pauses everything under it";
  ASSERT_TRUE(Tap(SDL_SCANCODE_ESCAPE));
  ASSERT_TRUE(Wait(FrameTime));
  EXPECT_FALSE(StateFactory::StateExists(MenuPauseState)) << "Escape on the pause menu resumes";
  for (Space* space : SpaceManager::Spaces())
    EXPECT_FALSE(space->paused);

  // The boat's health runs out: the lose screen, then Return plays the same level again.
  CharacterHealth* health = BoatHealth();
  ASSERT_NE(health, nullptr);
  health->health = 0.0f;
  ASSERT_TRUE(Wait(0.5f));
  EXPECT_EQ(Stack(), (Types{LoseScreenState}));
  ASSERT_TRUE(Tap(SDL_SCANCODE_RETURN));
  ASSERT_TRUE(Wait(1.0f));
  ASSERT_NE(PlayedLevel(), nullptr);
  EXPECT_EQ(PlayedLevel()->levelPath, Level::FirstLevelPath);
  EXPECT_EQ(Stack().front(), LevelState);
}

TEST_F(FlowScenario, SettingsAndBackCreditsAndBackQuitWithConfirmation)
{
  using Types = std::vector<StateType>;
  // Space skips the splash (its fade-out takes a second) and the logo.
  ASSERT_TRUE(Tap(SDL_SCANCODE_SPACE));
  ASSERT_TRUE(Wait(1.1f));
  ASSERT_TRUE(Tap(SDL_SCANCODE_SPACE));
  ASSERT_TRUE(Wait(0.1f));
  ASSERT_EQ(Stack(), (Types{MenuMainState}));

  // Down twice: "Settings" opens over the paused, hidden menu; its "back" row is selected at the start.
  ASSERT_TRUE(Tap(SDL_SCANCODE_DOWN));
  ASSERT_TRUE(Tap(SDL_SCANCODE_DOWN));
  ASSERT_TRUE(Tap(SDL_SCANCODE_RETURN));
  ASSERT_EQ(Stack(), (Types{MenuMainState, SettingsMenuState}));
  EXPECT_TRUE(SpaceManager::Spaces().front()->paused);
  ASSERT_TRUE(Tap(SDL_SCANCODE_RETURN));
  ASSERT_TRUE(Wait(FrameTime));
  EXPECT_EQ(Stack(), (Types{MenuMainState}));
  EXPECT_FALSE(SpaceManager::Spaces().front()->paused);

  // "Credits" fades over to the credits, which scroll up; Return fades back to a new main menu.
  ASSERT_TRUE(Tap(SDL_SCANCODE_DOWN));
  ASSERT_TRUE(Tap(SDL_SCANCODE_RETURN));
  ASSERT_TRUE(Wait(3.0f));
  ASSERT_EQ(Stack(), (Types{CreditsScreenState}));
  const Object* credits = Top()->state->objects.Find("credits");
  ASSERT_NE(credits, nullptr);
  const float before = credits->transform.position.y;
  ASSERT_TRUE(Wait(1.0f));
  EXPECT_GT(credits->transform.position.y, before + 2.0f);
  ASSERT_TRUE(Tap(SDL_SCANCODE_RETURN));
  ASSERT_TRUE(Wait(3.5f));
  ASSERT_EQ(Stack(), (Types{MenuMainState}));

  // "Quit" is the last row: Up from the first reaches it; the confirmation opens on "yes".
  ASSERT_TRUE(Tap(SDL_SCANCODE_UP));
  ASSERT_TRUE(Tap(SDL_SCANCODE_RETURN));
  ASSERT_TRUE(Wait(FrameTime));
  SyntheticInput::Key(SDL_SCANCODE_RETURN, true);
  EXPECT_FALSE(Wait(0.5f)) << "yes ends the loop";
}
