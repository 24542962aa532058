/*
 * These tests check the bookkeeping by which StateFactory allows one live state per type, with
 * levels exempt. Create takes the type's slot and throws if it is taken; the slot is freed when
 * the space is queued for removal, when a pending state is discarded, or by Release. Tests that
 * create states without a space delete them by hand.
 */
#include "core/Error.h"
#include "spaces/Space.h"
#include "support/RecordingState.h"

#include "support/CaptureStdout.h"
#include "support/Occurrences.h"
#include "support/RaisesError.h"

#include <functional>
#include <gtest/gtest.h>

class StateFactoryTest : public testing::Test
{
protected:
  RecordingStates states{{MenuMainState, MenuPauseState}};
};

TEST_F(StateFactoryTest, SecondStateOfAnExistingTypeThrows)
{
  SpaceManager::PushBack(MenuMainState, 30.0f);
  EXPECT_TRUE(RaisesError([&] { SpaceManager::PushBack(MenuMainState, 30.0f); }, "StateFactory", "Create",
                          std::vector<std::string>{"Multiple forms of the same StateType cannot exist."}));
  // Create throws before a space is added, so the failed push leaves the stack as it was.
  EXPECT_EQ(SpaceManager::Spaces().size(), 1u);
}

TEST_F(StateFactoryTest, SlotIsFreedWhenTheSpaceIsQueued)
{
  const SpaceID first = SpaceManager::PushBack(MenuMainState, 30.0f);
  SpaceManager::Remove(first);
  // ProcessRemovals has not run, so the old space is still on the stack, yet its type can be used
  // again.
  EXPECT_NO_THROW(SpaceManager::PushBack(MenuMainState, 30.0f));
}

TEST_F(StateFactoryTest, EndingTheOldStateDoesNotFreeItsSuccessorsSlot)
{
  const SpaceID first = SpaceManager::PushBack(MenuMainState, 30.0f);
  SpaceManager::Remove(first);
  SpaceManager::PushBack(MenuMainState, 30.0f);
  SpaceManager::ProcessRemovals();
  // The old state ends after its successor has taken the same slot. Freeing the slot by type alone
  // at that point would let a third state in beside the second.
  EXPECT_TRUE(StateFactory::StateExists(MenuMainState));
  EXPECT_THROW(SpaceManager::PushBack(MenuMainState, 30.0f), Error);
}

TEST_F(StateFactoryTest, DefaultTypeMakesAMainMenuOfItsOwnType)
{
  State* state = StateFactory::Create(DefaultMenuState);
  // The class is that of the main menu, as the label s2 shows, but the state keeps the type asked
  // for, so MenuMainState remains free.
  EXPECT_EQ(state->type, DefaultMenuState);
  EXPECT_TRUE(StateFactory::StateExists(DefaultMenuState));
  EXPECT_FALSE(StateFactory::StateExists(MenuMainState));
  ASSERT_NE(dynamic_cast<RecordingState*>(state), nullptr);
  EXPECT_EQ(static_cast<RecordingState*>(state)->label, "s2");
  // Release needs a live state to read, so it comes before the delete.
  StateFactory::Release(state);
  delete state;
  EXPECT_FALSE(StateFactory::StateExists(DefaultMenuState));
}

TEST_F(StateFactoryTest, LevelsSkipTheExistenceCheck)
{
  State* first = StateFactory::CreateLevel("Resources/levels/Level1.lvl");
  // A second level may be created while the first is alive, where Create would throw for other
  // types.
  State* second = StateFactory::CreateLevel("Resources/levels/Level2.lvl");
  EXPECT_EQ(first->type, LevelState);
  EXPECT_EQ(second->type, LevelState);
  EXPECT_TRUE(StateFactory::StateExists(LevelState));
  delete first;
  delete second;
}

TEST_F(StateFactoryTest, TypesOutsideTheTableAreRejected)
{
  EXPECT_THROW(StateFactory::Create(static_cast<StateType>(16)), Error);
  EXPECT_THROW(StateFactory::Create(static_cast<StateType>(-1)), Error);
  // Asking about an unknown type answers false, while creating one throws.
  EXPECT_FALSE(StateFactory::StateExists(static_cast<StateType>(99)));
}

TEST_F(StateFactoryTest, ADiscardedNextStateFreesItsSlot)
{
  struct Case
  {
    const char* name;
    std::function<void(Space&)> discard;
  };
  const Case cases[] = {
    {"replaced by another next state", [](Space& space) { space.SetNextState(StateFactory::Create(LoseScreenState)); }},
    {"space removed before the switch",
     [](Space& space)
     {
       SpaceManager::Remove(space.id);
       SpaceManager::ProcessRemovals();
     }},
  };
  for (const Case& test : cases)
  {
    SCOPED_TRACE(test.name);
    const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
    Space* space = SpaceManager::Find(id);
    space->SetNextState(StateFactory::Create(MenuPauseState));
    // In both cases the pending state never loads: it is overwritten in the first and goes down
    // with its space in the second.
    test.discard(*space);
    EXPECT_FALSE(StateFactory::StateExists(MenuPauseState));
    // Create would throw if the discarded state still held the slot.
    EXPECT_NO_THROW(delete StateFactory::Create(MenuPauseState));
    SpaceManager::Clear();
    // Lets the next case start with no slot taken.
    StateFactory::ResetExists();
  }
}

TEST(StateFactoryMissingClassTest, ATypeWithNoClassSaysSoOnceAndStillMakesALayer)
{
  // The makers outlive a single test, so the real one is saved here and put back below.
  const StateFactory::Maker saved = StateFactory::GetMaker(CreditsScreenState);
  StateFactory::RegisterMaker(CreditsScreenState, {});
  std::string log;
  {
    CaptureStdout capture;
    SpaceManager::PushBack(CreditsScreenState, 30.0f);
    log = capture.Text();
  }
  StateFactory::RegisterMaker(CreditsScreenState, saved);
  SpaceManager::Clear();
  StateFactory::ResetExists();
  // The push succeeds without a class, and the message appears exactly once.
  EXPECT_EQ(Occurrences(log, "No state class is registered for state type 8.\n"), 1u) << log;
}
