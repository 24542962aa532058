#include "scenarios/ScenarioFixture.h"

#include "audio/AudioSystem.h"
#include "gameplay/LevelCheat.h"
#include "gameplay/LevelSwitcher.h"
#include "physics/Collider.h"
#include "spaces/Level.h"
#include "spaces/Transition.h"
#include "status/CharacterHealth.h"

#include <vector>

namespace
{
// Lists the state types from the bottom space to the top one, so front() is the level being played
// and back() is what lies over it.
std::vector<StateType> Stack()
{
  std::vector<StateType> types;
  for (Space* space : SpaceManager::Spaces())
    types.push_back(space->state->type);
  return types;
}

int TransitionCount()
{
  int count = 0;
  for (StateType type : Stack())
    count += type == TransitionState ? 1 : 0;
  return count;
}

const Level* BottomLevel()
{
  // Null both for an empty stack and for a bottom space whose state is not a Level.
  return SpaceManager::Spaces().empty() ? nullptr : dynamic_cast<const Level*>(SpaceManager::Spaces().front()->state);
}
}

class LevelExitScenario : public ScenarioFixture
{
protected:
  void SetUp() override
  {
    ScenarioFixture::SetUp();
    if (IsSkipped())
      return;
    OpenExitRun();
  }

  void OpenExitRun()
  {
    OpenLevel("scenario/exit_run.json");
    Object* exit = Find("scenarioExit");
    ASSERT_NE(exit, nullptr);
    // The gate names its next level inside the fixtures folder, which the tests see from elsewhere.
    auto* switcher = exit->GetComponent<LevelSwitcher>();
    switcher->level = std::string(HULLRUN_FIXTURES) + "/" + switcher->level;
    nextLevel = switcher->level;
  }

  void TearDown() override
  {
    // A failed ASSERT leaves the test before its own release of the key, so it is let go here as
    // well.
    Key(SDL_SCANCODE_W, false);
    ScenarioFixture::TearDown();
  }

  std::string nextLevel;
};

TEST_F(LevelExitScenario, DrivingThroughTheGateFadesIntoTheNextLevel)
{
  Object* boat = Find("Player");
  ASSERT_NE(boat, nullptr);
  Key(SDL_SCANCODE_W, true);
  int frames = 0;
  // The frame limit keeps a boat that gets stuck from hanging the test; the check below then
  // reports it.
  while (TransitionCount() == 0 && frames < 600)
  {
    Step(1);
    ++frames;
  }
  ASSERT_EQ(TransitionCount(), 1) << "the boat never reached the gate";
  EXPECT_EQ(Stack().back(), TransitionState);
  // While the screen fades out, the old level is still at the bottom of the stack.
  EXPECT_EQ(BottomLevel()->levelPath, std::string(HULLRUN_FIXTURES) + "/levels/scenario/exit_run.json");

  // The boat drives on through the gate while the screen fades: still one transition.
  for (int frame = 0; frame < 30; ++frame)
  {
    Step(1);
    ASSERT_EQ(TransitionCount(), 1);
  }
  Key(SDL_SCANCODE_W, false);

  // Fade out (1 s), hold (3.5 s), fade in (1 s), in quarter-second frames.
  for (int frame = 0; frame < 40 && TransitionCount() > 0; ++frame)
    Step(1, 0.25f);
  Step(1);
  ASSERT_EQ(Stack(), std::vector<StateType>{LevelState});
  ASSERT_NE(BottomLevel(), nullptr);
  EXPECT_EQ(BottomLevel()->levelPath, nextLevel);
  EXPECT_NE(SpaceManager::Spaces().front()->state->objects.Find("crate"), nullptr);
}

// The gate reached, the level is won: a mine struck as the screen fades (the boat drives on through the gate)
// sank the boat on its last hit, and the lose screen sent the player back to the start of the level won.
TEST_F(LevelExitScenario, ABoatStruckAsTheScreenFadesToTheNextLevelIsNotSunk)
{
  Object* boat = Find("Player");
  ASSERT_NE(boat, nullptr);
  auto* health = boat->GetComponent<CharacterHealth>();
  ASSERT_NE(health, nullptr);
  health->health = 1.0f;
  Key(SDL_SCANCODE_W, true);
  for (int frames = 0; TransitionCount() == 0 && frames < 600; ++frames)
    Step(1);
  Key(SDL_SCANCODE_W, false);
  ASSERT_EQ(TransitionCount(), 1) << "the boat never reached the gate";
  const glm::vec3 at = boat->transform.position;
  ASSERT_NE(MakeObject(LevelSpace()->state->objects, at.x, at.y, at.z, "mine"), nullptr);
  bool lost = false;
  for (int frame = 0; frame < 3; ++frame)
  {
    Step(1);
    lost = lost || StateFactory::StateExists(LoseScreenState);
  }
  EXPECT_LE(health->health, 0.0f) << "the mine struck";
  for (int frame = 0; frame < 40 && TransitionCount() > 0; ++frame)
  {
    Step(1, 0.25f);
    lost = lost || StateFactory::StateExists(LoseScreenState);
  }
  Step(1);
  EXPECT_FALSE(lost) << "sunk after reaching the gate";
  ASSERT_NE(BottomLevel(), nullptr);
  EXPECT_EQ(BottomLevel()->levelPath, nextLevel);
}

// The last hit and the gate in the same collision pass: the boat was sunk and the lose screen pushed, and then
// the gate, updated after the boat, faded from the lose screen into the next level. A level being torn down
// starts no transition: the sinking stands.
TEST_F(LevelExitScenario, SunkAsItTouchesTheGateTheBoatGetsTheLoseScreenAndNotTheNextLevelToo)
{
  Key(SDL_SCANCODE_W, true);
  int framesToTheGate = 0;
  for (; TransitionCount() == 0 && framesToTheGate < 600; ++framesToTheGate)
    Step(1);
  ASSERT_EQ(TransitionCount(), 1) << "the boat never reached the gate";

  // The same run again, with a mine laid under the boat before the collision pass that finds the gate.
  Key(SDL_SCANCODE_W, false);
  SpaceManager::Clear();
  StateFactory::ResetExists();
  ASSERT_NO_FATAL_FAILURE(OpenExitRun());
  Object* boat = Find("Player");
  ASSERT_NE(boat, nullptr);
  boat->GetComponent<CharacterHealth>()->health = 1.0f;
  Key(SDL_SCANCODE_W, true);
  // The gate answers in the frame after the pass that finds it.
  Step(framesToTheGate - 2);
  ASSERT_EQ(TransitionCount(), 0);
  const glm::vec3 at = boat->transform.position;
  ASSERT_NE(MakeObject(LevelSpace()->state->objects, at.x, at.y, at.z, "mine"), nullptr);
  Step(2);
  Key(SDL_SCANCODE_W, false);
  ASSERT_TRUE(StateFactory::StateExists(LoseScreenState)) << "the mine sank the boat as it reached the gate";
  for (int frame = 0; frame < 40; ++frame)
    Step(1, 0.25f);
  EXPECT_EQ(Stack(), std::vector<StateType>{LoseScreenState}) << "the lose screen stays, as for any sinking";
}

// The level is won as the screen fades for the next one: Escape there opened the pause menu over the half-faded
// screen, and its "Restart" played the level again with the next level's song, as the gate had turned the
// song over already.
TEST_F(LevelExitScenario, EscapeAsTheScreenFadesToTheNextLevelOpensNoPauseMenu)
{
  Key(SDL_SCANCODE_W, true);
  for (int frames = 0; TransitionCount() == 0 && frames < 600; ++frames)
    Step(1);
  Key(SDL_SCANCODE_W, false);
  ASSERT_EQ(TransitionCount(), 1) << "the boat never reached the gate";
  Step(20);
  Tap(SDL_SCANCODE_ESCAPE);
  Step(2);
  EXPECT_FALSE(StateFactory::StateExists(MenuPauseState));
  for (int frame = 0; frame < 40 && TransitionCount() > 0; ++frame)
    Step(1, 0.25f);
  Step(1);
  ASSERT_NE(BottomLevel(), nullptr);
  EXPECT_EQ(BottomLevel()->levelPath, nextLevel) << "the next level opens";
  EXPECT_FALSE(StateFactory::StateExists(MenuPauseState));
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(StateFactory::StateExists(MenuPauseState)) << "and pauses as any level does";
}

// Escape read in the very frame the gate answers: the level paused itself, yet its objects ran on in that
// frame and the gate faded to the next level under the pause menu, whose Restart sent the player back to the
// start of the level won and whose pages were left over the next level playing on. The pause comes first;
// the gate answers once the menu is left.
TEST_F(LevelExitScenario, EscapeInTheFrameTheGateAnswersPausesFirstAndTheGateAnswersAfter)
{
  const Collider* gate = Find("scenarioExit")->GetComponent<Collider>();
  ASSERT_NE(gate, nullptr);
  Key(SDL_SCANCODE_W, true);
  for (int frames = 0; !gate->collided && frames < 600; ++frames)
    Step(1);
  Key(SDL_SCANCODE_W, false);
  ASSERT_TRUE(gate->collided) << "the boat never reached the gate";
  ASSERT_EQ(TransitionCount(), 0) << "the gate answers in the frame after the pass that finds it";
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(StateFactory::StateExists(MenuPauseState));
  EXPECT_EQ(TransitionCount(), 0) << "no fade under the pause menu";

  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(StateFactory::StateExists(MenuPauseState));
  for (int frame = 0; frame < 40 && (TransitionCount() > 0 || BottomLevel()->levelPath != nextLevel); ++frame)
    Step(1, 0.25f);
  Step(1);
  ASSERT_NE(BottomLevel(), nullptr);
  EXPECT_EQ(BottomLevel()->levelPath, nextLevel) << "the gate reached leads on";
}

// A second fade begun over the one to the next level (here the level's own shortcut to the lose screen):
// the later fade took over from the half-faded sound, and the sound that came back was that half for good,
// which the settings page then showed as the player's master volume and saved.
TEST_F(LevelExitScenario, AFadeBegunOverTheExitFadeGivesBackThePlayersSound)
{
  AudioSystem* audio = EngineGlobals::audioSystem;
  ASSERT_TRUE(audio && audio->IsOn()) << "the tests need SDL's dummy sound driver";
  audio->SetMasterVolume(0.7f);
  const auto heard = [audio] { return audio->GetMasterVolume() * audio->GetFade(); };
  Key(SDL_SCANCODE_W, true);
  for (int frames = 0; TransitionCount() == 0 && frames < 600; ++frames)
    Step(1);
  Key(SDL_SCANCODE_W, false);
  ASSERT_EQ(TransitionCount(), 1) << "the boat never reached the gate";
  Step(30);
  ASSERT_LT(heard(), 0.9f * 0.7f) << "half way through the fade";

  Key(SDL_SCANCODE_LCTRL, true);
  Tap(SDL_SCANCODE_L);
  Key(SDL_SCANCODE_LCTRL, false);
  ASSERT_EQ(TransitionCount(), 2) << "the second fade began over the first";
  for (int frame = 0; frame < 40 && TransitionCount() > 0; ++frame)
    Step(1, 0.25f);
  Step(1);
  ASSERT_EQ(TransitionCount(), 0);
  EXPECT_EQ(Stack().back(), LoseScreenState) << "the second fade's screen";
  EXPECT_FLOAT_EQ(heard(), 0.7f);
  EXPECT_FLOAT_EQ(audio->GetMasterVolume(), 0.7f) << "as the settings page shows and saves it";
  audio->SetMasterVolume(1.0f);
}

class TestLevelScenario : public ScenarioFixture
{
protected:
  void SetUp() override
  {
    ScenarioFixture::SetUp();
    if (IsSkipped())
      return;
    // As at the start of a run: the test level must not open the first level's dialogue, and the song
    // that start-up began is silent.
    GameFlags::dialoguePending = true;
    AudioSystem* audio = EngineGlobals::audioSystem;
    // With the song stopped first, finding it playing later shows that the test level started it.
    audio->StopEvent(audio->GetLevelMusic("LevelOne"), true);
    level = SpaceManager::PushBack(LevelCheatState, CameraHeight);
    Step(1);
    boat = Find("Player");
    ASSERT_NE(boat, nullptr);
  }

  void TearDown() override
  {
    for (SDL_Scancode key : {SDL_SCANCODE_W, SDL_SCANCODE_I, SDL_SCANCODE_L})
      Key(key, false);
    ScenarioFixture::TearDown();
  }

  Object* boat = nullptr;
};

TEST_F(TestLevelScenario, TheTestLevelHoldsItsSceneryTheBoatAndTheHud)
{
  for (const char* name : {"water", "Building B Object", "Physics Object", "line", "move_here"})
    EXPECT_EQ(Count(name), 1) << name;
  // The unchecked cast relies on SetUp having pushed LevelCheatState as the level.
  const auto* cheat = static_cast<const LevelCheat*>(LevelSpace()->state);
  // Compares addresses: the level must follow the transform of this very boat, not a copy of it.
  EXPECT_EQ(cheat->playerTransform, &boat->transform);
  ASSERT_NE(SpaceManager::Find(cheat->hudSpace), nullptr);
  EXPECT_EQ(SpaceManager::Find(cheat->hudSpace)->state->type, HUDoverlayState);
  EXPECT_EQ(Stack(), (std::vector<StateType>{LevelCheatState, HUDoverlayState})) << "no opening dialogue here";
  EXPECT_TRUE(EngineGlobals::audioSystem->IsEventPlaying(EngineGlobals::audioSystem->GetLevelMusic("LevelOne")));
}

TEST_F(TestLevelScenario, ReachingTheFinishLineOpensTheFirstLevel)
{
  // Clear of the warehouse, a short run from the line.
  boat->transform.SetPosition(glm::vec3(22.5f, -6.0f, 0.0f));
  Key(SDL_SCANCODE_W, true);
  int frames = 0;
  // Only the bottom space is watched, so an overlay opening or closing above it does not end the
  // run.
  while (Stack().front() == LevelCheatState && frames < 600)
  {
    Step(1);
    ++frames;
  }
  ASSERT_EQ(Stack().front(), LevelState) << "the boat stopped at x = " << boat->transform.position.x;
  ASSERT_NE(BottomLevel(), nullptr);
  EXPECT_EQ(BottomLevel()->levelPath, Level::FirstLevelPath);
  EXPECT_FALSE(StateFactory::StateExists(LevelCheatState));
}

TEST_F(TestLevelScenario, KeysLeaveForTheCreditsOrTheLoseScreenOrPause)
{
  struct Case
  {
    SDL_Scancode key;
    std::vector<StateType> stack;
  };
  for (const Case& c : {Case{SDL_SCANCODE_ESCAPE, {LevelCheatState, HUDoverlayState, MenuPauseState}},
                        Case{SDL_SCANCODE_I, {EndCreditsScreenState}}, Case{SDL_SCANCODE_L, {LoseScreenState}}})
  {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    Tap(c.key);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(SpaceManager::Spaces().front()->paused, c.key == SDL_SCANCODE_ESCAPE);
    // Each key leaves a different stack behind, so the level is built again for the next case.
    // `boat` is not looked up again here; a case that needs it has to call Find first.
    SpaceManager::Clear();
    StateFactory::ResetExists();
    level = SpaceManager::PushBack(LevelCheatState, CameraHeight);
    Step(1);
  }
}
