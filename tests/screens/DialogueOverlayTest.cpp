/*
 * Checks when the dialogue overlay opens above a level and that the pause menu stops its clock.
 * The tests open levels, step frames and compare the space stack from bottom to top. The pending
 * flag is global state, so it is cleared on teardown before the next test can see it.
 */
#include "screens/ScreenFixture.h"

#include "screens/Dialogue.h"
#include "spaces/Level.h"
#include "status/CharacterHealth.h"

class DialogueOverlayTest : public ScreenFixture
{
protected:
  void TearDown() override
  {
    GameFlags::dialoguePending = false;
    ScreenFixture::TearDown();
  }

  void OpenFirstLevel()
  {
    level = SpaceManager::PushBack(Level::FirstLevelPath, CameraHeight);
    Step(1);
  }

  // Searches by state type because `level` names the level's space in these tests, so the
  // fixture's Find would not look into the overlay. Gives null while no overlay is open.
  static Dialogue* Script()
  {
    for (Space* space : SpaceManager::Spaces())
      if (space->state->type == DialogueOverlayState)
        if (Object* box = space->state->objects.Find("dialogue"))
          return box->GetComponent<Dialogue>();
    return nullptr;
  }
};

TEST_F(DialogueOverlayTest, TheFirstBoatOfARunAndEveryLoadOfTheFirstLevelOpenTheDialogue)
{
  const std::vector<StateType> withDialogue{LevelState, HUDoverlayState, DialogueOverlayState};
  const std::vector<StateType> without{LevelState, HUDoverlayState};

  // Set once for the whole test: the second opening of the same level shows that the first boat
  // has used the flag up.
  GameFlags::dialoguePending = true;
  OpenLevel("scenario/boat_range.json");
  EXPECT_EQ(Stack(), withDialogue) << "the first boat of the run, whatever its level";

  StartAfresh();
  OpenLevel("scenario/boat_range.json");
  EXPECT_EQ(Stack(), without) << "a later boat in another level";

  StartAfresh();
  OpenFirstLevel();
  EXPECT_EQ(Stack(), withDialogue) << "the first level";

  // Sinking there and starting again loads the first level once more.
  Find("Player")->GetComponent<CharacterHealth>()->health = 0.0f;
  Step(2);
  ASSERT_EQ(Stack(), std::vector<StateType>{LoseScreenState});
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Stack(), withDialogue) << "the first level, restarted";
}

TEST_F(DialogueOverlayTest, ThePauseMenuHoldsTheScriptWhereItStopped)
{
  OpenFirstLevel();
  Dialogue* script = Script();
  ASSERT_NE(script, nullptr);
  StepFor(2.0f, 0.1f);
  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(Stack().back(), MenuPauseState);
  const float paused = script->time;
  StepFor(3.0f, 0.1f);
  EXPECT_EQ(script->time, paused);

  // What the pause menu's resume does.
  SpaceManager::ResumeAll();
  SpaceManager::Remove(SpaceManager::Spaces().back()->id);
  StepFor(1.0f, 0.1f);
  EXPECT_NEAR(script->time, paused + 1.0f, 1e-3f);
}
