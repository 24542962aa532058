/*
 * Checks the stack of spaces: its order, the life of the states in it, pausing, removal, listeners
 * and mouse coordinates. Recording states take the place of real ones and write each call to a
 * shared log as "s", the number of the state type, and the call, so most tests clear the log, act
 * and compare the exact sequence. Removal and state changes are both deferred: a request only
 * marks what is to happen, and ProcessRemovals or the next Update carries it out.
 */
#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "graphics/RendererPool.h"
#include "objects/Transform.h"
#include "spaces/Space.h"
#include "support/RaisesError.h"
#include "support/RecordingState.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

namespace
{
// Lists the ids from the bottom of the stack to the top.
std::vector<SpaceID> Ids()
{
  std::vector<SpaceID> ids;
  for (Space* space : SpaceManager::Spaces())
    ids.push_back(space->id);
  return ids;
}

// Together with SpaceRenderers this compares the pool with the stack by address and order, so a
// renderer that is missing, left over or misplaced makes the lists differ.
std::vector<Renderer*> PoolRenderers()
{
  std::vector<Renderer*> renderers;
  for (auto& pair : RendererPool::Pairs())
    renderers.push_back(pair.first);
  return renderers;
}

std::vector<Renderer*> SpaceRenderers()
{
  std::vector<Renderer*> renderers;
  for (Space* space : SpaceManager::Spaces())
    renderers.push_back(&space->renderer);
  return renderers;
}
}

class SpaceManagerTest : public testing::Test
{
protected:
  // The state types that the recorder covers. A test that wants another type logged must add it
  // here; the transition test uses a type that is not in the list.
  RecordingStates states{{MenuPauseState, MenuMainState, HUDoverlayState, LoseScreenState, DialogueOverlayState}};
};

TEST_F(SpaceManagerTest, PushLoadsThenInitializesAndSetsTheCamera)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  Space* space = SpaceManager::Find(id);
  ASSERT_NE(space, nullptr);
  // Both calls have already been made when PushBack returns, loading first.
  EXPECT_EQ(states.log, (std::vector<std::string>{"s2.load", "s2.init"}));
  EXPECT_EQ(space->state->space, id);
  // The object manager carries the id too, so objects can find their space through it.
  EXPECT_EQ(space->state->objects.space, id);
  EXPECT_EQ(space->camera.height, 30.0f);
  EXPECT_EQ(space->camera.width, 30.0f);
  // The new size makes any earlier matrix stale, so the camera must be marked for a rebuild.
  EXPECT_FALSE(space->camera.upToDate);
  EXPECT_EQ(space->state->type, MenuMainState);
}

TEST_F(SpaceManagerTest, PushOrderAndRendererPoolFollowTheStack)
{
  const SpaceID level = SpaceManager::PushBack(MenuMainState, 30.0f);
  const SpaceID pause = SpaceManager::PushBack(MenuPauseState, 30.0f);
  // Goes directly above the given space and not on top: level, pause becomes level, hud, pause.
  // The push to the front then puts bottom before them all.
  const SpaceID hud = SpaceManager::InsertAbove(HUDoverlayState, 30.0f, level);
  const SpaceID bottom = SpaceManager::PushFront(LoseScreenState, 30.0f);
  EXPECT_EQ(Ids(), (std::vector<SpaceID>{bottom, level, hud, pause}));
  EXPECT_EQ(PoolRenderers(), SpaceRenderers());
}

TEST_F(SpaceManagerTest, TransitionSpaceHasAUnitCamera)
{
  TransitionInfo info;
  info.fadeTime = 1.0f;
  const SpaceID id = SpaceManager::PushBackTransition(info);
  Space* space = SpaceManager::Find(id);
  // Every other push here names a height; this one takes none and must come out as 1 by 1.
  EXPECT_EQ(space->camera.height, 1.0f);
  EXPECT_EQ(space->camera.width, 1.0f);
  EXPECT_TRUE(StateFactory::StateExists(TransitionState));
}

TEST_F(SpaceManagerTest, StateRemovingItsOwnSpaceFinishesTheFrame)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  // The state asks for its own removal in the middle of its update, when destroying it at once
  // would pull it from under the running call.
  states.Last("s2")->onUpdate = [](RecordingState& self) { SpaceManager::Remove(self.space); };
  states.log.clear();
  EXPECT_TRUE(SpaceManager::UpdateAll());
  EXPECT_NE(SpaceManager::Find(id), nullptr);
  // The factory's record is cleared as soon as removal is requested, although the space can still
  // be found until the queue is processed.
  EXPECT_FALSE(StateFactory::StateExists(MenuMainState));
  SpaceManager::ProcessRemovals();
  EXPECT_EQ(SpaceManager::Find(id), nullptr);
  // The update ran to its end first; shutdown and unload follow only when removals are processed.
  EXPECT_EQ(states.log, (std::vector<std::string>{"s2.update", "s2.shutdown", "s2.unload"}));
  EXPECT_TRUE(RendererPool::Pairs().empty());
}

// Unloading code may look up its space, as a level does to take its tile maps out of the renderer.
// The space must therefore still be listed, and still hold the state, while onUnload runs, both on
// removal and on Clear.
TEST_F(SpaceManagerTest, UnloadingStateStillReachesItsSpace)
{
  SpaceManager::PushBack(MenuMainState, 30.0f);
  const SpaceID queued = SpaceManager::PushBack(HUDoverlayState, 30.0f);
  std::vector<bool> reached;
  // The callbacks hold reached by reference, so both spaces have to be gone before the test
  // returns; Clear below sees to the second one.
  for (const char* label : {"s2", "s3"})
    states.Last(label)->onUnload = [&](RecordingState& self) {
      Space* own = SpaceManager::Find(self.space);
      reached.push_back(own && own->state == &self && own->renderer.sprites.empty());
    };
  SpaceManager::Remove(queued);
  SpaceManager::ProcessRemovals();
  SpaceManager::Clear();
  EXPECT_EQ(reached, (std::vector<bool>{true, true})) << "removal, then shutdown";
}

TEST_F(SpaceManagerTest, SpaceQueuedTwiceIsDestroyedOnce)
{
  const SpaceID a = SpaceManager::PushBack(MenuMainState, 30.0f);
  SpaceManager::PushBack(HUDoverlayState, 30.0f);
  SpaceManager::RemoveAll();
  // The first space is now in the queue twice. A second teardown would add another shutdown and
  // unload to the log.
  SpaceManager::Remove(a);
  states.log.clear();
  SpaceManager::ProcessRemovals();
  EXPECT_TRUE(SpaceManager::Spaces().empty());
  EXPECT_EQ(states.log, (std::vector<std::string>{"s2.shutdown", "s2.unload", "s3.shutdown", "s3.unload"}));
}

TEST_F(SpaceManagerTest, UnknownIdsAreIgnoredByRemove)
{
  SpaceManager::PushBack(MenuMainState, 30.0f);
  // No space has this id. Remove lets that pass quietly, unlike RemoveAllBeneath, which raises an
  // error for an unknown id.
  SpaceManager::Remove(12345);
  SpaceManager::ProcessRemovals();
  EXPECT_EQ(SpaceManager::Spaces().size(), 1u);
}

TEST_F(SpaceManagerTest, RemoveAllBeneathQueuesLowerSpacesOnly)
{
  const SpaceID a = SpaceManager::PushBack(MenuMainState, 30.0f);
  const SpaceID b = SpaceManager::PushBack(HUDoverlayState, 30.0f);
  const SpaceID c = SpaceManager::PushBack(MenuPauseState, 30.0f);
  // The given space itself stays; just those below it are queued.
  SpaceManager::RemoveAllBeneath(c);
  SpaceManager::ProcessRemovals();
  EXPECT_EQ(Ids(), std::vector<SpaceID>{c});
  EXPECT_EQ(SpaceManager::Find(a), nullptr);
  EXPECT_EQ(SpaceManager::Find(b), nullptr);
}

TEST_F(SpaceManagerTest, RemoveAllBeneathAnUnknownIdQueuesEverythingAndThrows)
{
  SpaceManager::PushBack(MenuMainState, 30.0f);
  EXPECT_TRUE(RaisesError([] { SpaceManager::RemoveAllBeneath(999); }, "SpaceManager", "RemoveAllBeneath",
                          {"The spaceID given to this function did not exist in the SpaceManager"}));
  // The error does not undo the queueing: the state already counts as gone, and the next
  // ProcessRemovals destroys the space. A caller that catches the error must expect an empty
  // stack.
  EXPECT_FALSE(StateFactory::StateExists(MenuMainState));
  SpaceManager::ProcessRemovals();
  EXPECT_TRUE(SpaceManager::Spaces().empty());
}

TEST_F(SpaceManagerTest, NeighbourQueriesOfTheBottomSpaceThrow)
{
  const SpaceID bottom = SpaceManager::PushBack(MenuMainState, 30.0f);
  const SpaceID top = SpaceManager::PushBack(MenuPauseState, 30.0f);
  // The bottom space has no neighbour below, so both queries raise an error instead of returning
  // some id.
  EXPECT_TRUE(
    RaisesError([&] { SpaceManager::ResumeBeneath(bottom); }, "SpaceManager", "ResumeBeneath",
                {"You are attempting to resume the space under the bottom space.", "This space does not exist."}));
  EXPECT_TRUE(RaisesError([&] { SpaceManager::SpaceUnderneath(bottom); }, "SpaceManager", "SpaceUnderneath",
                          {"There is no Space underneath the first Space."}));
  EXPECT_EQ(SpaceManager::SpaceUnderneath(top), bottom);
  SpaceManager::PauseAll();
  // Only the space directly beneath is resumed, so the top one stays paused.
  SpaceManager::ResumeBeneath(top);
  EXPECT_FALSE(SpaceManager::Find(bottom)->paused);
  EXPECT_TRUE(SpaceManager::Find(top)->paused);
}

TEST_F(SpaceManagerTest, PausedSpaceRunsNothingAndSendsNoFrameStartOrEnd)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  Space* space = SpaceManager::Find(id);
  int frameStarts = 0;
  int frameEnds = 0;
  space->AddListener(
    "FrameStart", [&](Event*) { ++frameStarts; }, nullptr);
  space->AddListener(
    "FrameEnd", [&](Event*) { ++frameEnds; }, nullptr);
  states.log.clear();
  space->paused = true;
  // A paused space still returns true, because false would tell the caller to stop running.
  EXPECT_TRUE(space->Update());
  EXPECT_EQ(frameStarts, 0);
  EXPECT_EQ(frameEnds, 0);
  EXPECT_TRUE(states.log.empty());
  space->paused = false;
  EXPECT_TRUE(space->Update());
  EXPECT_EQ(frameStarts, 1);
  EXPECT_EQ(frameEnds, 1);
  EXPECT_EQ(states.log, std::vector<std::string>{"s2.update"});
}

// The listener writes to the same log as the state, so the sequence between the two can be
// compared directly.
TEST_F(SpaceManagerTest, FrameStartComesBeforeTheStateUpdate)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  Space* space = SpaceManager::Find(id);
  space->AddListener(
    "FrameStart", [&](Event*) { states.log.push_back("frameStart"); }, nullptr);
  states.log.clear();
  space->Update();
  EXPECT_EQ(states.log, (std::vector<std::string>{"frameStart", "s2.update"}));
}

TEST_F(SpaceManagerTest, FrameEndComesAfterTheObjectsHaveRunAndTheDeadAreSwept)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  Space* space = SpaceManager::Find(id);
  ObjectManager& objects = space->state->objects;
  // A listener of the frame's end sees where everything ended up: after every update and the sweep.
  Object* shot = objects.AddObject("shot");
  auto* expiring = new Probe("shot", &states.log);
  // Destroys its owner during the object update. The expected log shows "shot.destroy" after
  // "boat.update": the object is only marked here and is swept once all have run.
  expiring->onUpdate = [&objects](Probe& self) { objects.Destroy(self.owner); };
  shot->AddComponent(expiring);
  Object* boat = objects.AddObject("boat");
  auto* engine = new Probe("boat", &states.log);
  engine->onUpdate = [](Probe& self) { self.owner->transform.position.x += 1.0f; };
  boat->AddComponent(engine);
  float boatAtFrameEnd = 0.0f;
  space->AddListener(
    "FrameStart", [&](Event*) { states.log.push_back("frameStart"); }, nullptr);
  space->AddListener(
    "FrameEnd",
    [&](Event*) {
      states.log.push_back("frameEnd");
      // Copies the position at the moment of the event; read after Update it would not show
      // whether the boat had moved before the frame's end. It starts at 0 and moves by 1, so 1 is
      // expected.
      boatAtFrameEnd = boat->transform.position.x;
    },
    nullptr);
  states.log.clear();
  EXPECT_TRUE(space->Update());
  EXPECT_EQ(states.log, (std::vector<std::string>{"frameStart", "s2.update", "shot.update", "boat.update",
                                                  "shot.destroy", "frameEnd"}));
  EXPECT_EQ(boatAtFrameEnd, 1.0f);
}

TEST_F(SpaceManagerTest, SpaceListenersAreRemovedById)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  Space* space = SpaceManager::Find(id);
  std::vector<int> calls;
  int first = 0, second = 0;
  space->AddListener(
    "FrameStart", [&](Event*) { calls.push_back(1); }, &first);
  space->AddListener(
    "FrameStart", [&](Event*) { calls.push_back(2); }, &second);
  // A listener is removed by event name and owner address together. Neither this address nor the
  // unknown name below matches a registration, so both listeners remain.
  space->RemoveListener("FrameStart", &calls);
  space->RemoveListener("Unknown", &first);
  Event event("FrameStart");
  space->Dispatch(&event);
  space->RemoveListener("FrameStart", &first);
  space->Dispatch(&event);
  // The first dispatch calls 1 and 2; after the first listener is removed, the second dispatch
  // calls only 2.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(SpaceManagerTest, QuitRequestReturnsFalseEvenWhenTheStateSaysTrue)
{
  const SpaceID bottom = SpaceManager::PushBack(MenuMainState, 30.0f);
  SpaceManager::PushBack(MenuPauseState, 30.0f);
  // The recording state does not itself ask to stop, so the false result can come only from this
  // flag.
  SpaceManager::Find(bottom)->quitRequested = true;
  states.log.clear();
  EXPECT_FALSE(SpaceManager::UpdateAll());
  EXPECT_EQ(states.log, std::vector<std::string>{"s2.update"}) << "spaces above the stopping one wait";
}

// With no spaces there is nothing that could ask to stop, so the result is true.
TEST_F(SpaceManagerTest, EmptyStackKeepsRunning)
{
  EXPECT_TRUE(SpaceManager::UpdateAll());
}

TEST_F(SpaceManagerTest, NextStateSwitchesAtTheStartOfTheNextUpdate)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  Space* space = SpaceManager::Find(id);
  states.Last("s2")->onUpdate = [&](RecordingState& self) {
    self.onUpdate = nullptr;
    // Only stores the new state. The old one is still running this very update, so it is ended at
    // the start of the next one.
    SpaceManager::Find(self.space)->SetNextState(StateFactory::Create(LoseScreenState));
  };
  states.log.clear();
  space->Update();
  EXPECT_EQ(states.log, std::vector<std::string>{"s2.update"});
  EXPECT_TRUE(StateFactory::StateExists(MenuMainState));

  space->paused = true;
  states.log.clear();
  space->Update();
  // The log stops at "s12.init": the pause does not delay the switch, but it does keep the new
  // state from being updated.
  EXPECT_EQ(states.log, (std::vector<std::string>{"s2.shutdown", "s2.unload", "s12.load", "s12.init"}))
    << "the switch runs even while paused";
  EXPECT_FALSE(StateFactory::StateExists(MenuMainState));
  // The space outlives its state, so the new state and its objects must be given the same id.
  EXPECT_EQ(space->state->space, id);
  EXPECT_EQ(space->state->objects.space, id);

  space->paused = false;
  states.log.clear();
  space->Update();
  EXPECT_EQ(states.log, std::vector<std::string>{"s12.update"});
}

TEST_F(SpaceManagerTest, EndingAStateEmptiesSpritesAndTileMapsButNotEmitters)
{
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 30.0f);
  Space* space = SpaceManager::Find(id);
  // Made-up addresses serve as marks: they are only stored and compared, never followed, so
  // nothing in this test may draw or read through them.
  auto* emitter = reinterpret_cast<Emitter*>(0x10);
  auto* tileMap = reinterpret_cast<TileMap*>(0x20);
  Transform transform;
  space->renderer.Add(emitter);
  space->renderer.Add(tileMap);
  space->renderer.Add(reinterpret_cast<Sprite*>(0x30), &transform);
  space->SetNextState(StateFactory::Create(LoseScreenState));
  // The switch happens at the start of this update, and the lists are emptied as the old state
  // ends.
  space->Update();
  EXPECT_TRUE(space->renderer.sprites.empty());
  EXPECT_TRUE(space->renderer.tileMaps.empty());
  EXPECT_EQ(space->renderer.emitters, std::vector<Emitter*>{emitter});
  // Takes the made-up pointer out before the space is torn down, as ending the state does not
  // remove emitters.
  space->renderer.emitters.clear();
}

TEST_F(SpaceManagerTest, ScreenToWorldTakesMousePositionsInWindowPoints)
{
  // On a high-DPI screen the drawable has more pixels than the window has points; the mouse speaks points.
  // A window narrower than 16:9 shows the 16:9 width of the view and more height: at 4:3, 20 units high
  // show 35.6 across and 26.7 down.
  struct Case
  {
    // The window size is in points and the drawable size in pixels; the half sizes are the
    // expected distances, in world units, from the camera to the edges of the view.
    const char* name;
    int windowWidth, windowHeight;
    int drawableWidth, drawableHeight;
    float halfWidth, halfHeight;
  };
  // Half of a view 20 units high is 10, and 10 * 1280 / 720 gives 17.8 for half the width at 16:9.
  // At 4:3 that width is kept and half the height becomes 17.8 * 3 / 4 = 13.3.
  const float wide = 10.0f * 1280.0f / 720.0f;
  const Case screens[] = {{"a 4:3 window", 800, 600, 800, 600, wide, wide * 3.0f / 4.0f},
                          {"a 21:9 window", 2520, 1080, 2520, 1080, 10.0f * 2520.0f / 1080.0f, 10.0f},
                          {"one pixel per point", 1280, 720, 1280, 720, wide, 10.0f},
                          {"two pixels per point", 640, 360, 1280, 720, wide, 10.0f}};
  const SpaceID id = SpaceManager::PushBack(MenuMainState, 20.0f);
  Space* space = SpaceManager::Find(id);
  space->camera.position = {3.0f, -4.0f, 0.0f};
  for (const Case& screen : screens)
  {
    SCOPED_TRACE(screen.name);
    EngineGlobals::windowWidth = screen.windowWidth;
    EngineGlobals::windowHeight = screen.windowHeight;
    EngineGlobals::drawableWidth = screen.drawableWidth;
    EngineGlobals::drawableHeight = screen.drawableHeight;
    // The ratio comes from the drawable, while the mouse positions below are in window points; the
    // last case has different numbers for the two.
    EngineGlobals::aspectRatio = static_cast<float>(screen.drawableWidth) / static_cast<float>(screen.drawableHeight);
    const float halfWidth = screen.halfWidth;
    const float width = static_cast<float>(screen.windowWidth);
    const float height = static_cast<float>(screen.windowHeight);

    // The array is both input and output: window points go in, and world coordinates replace them.
    // The middle of the window must land on the camera.
    float centre[2] = {width / 2.0f, height / 2.0f};
    space->ScreenToWorld(centre);
    EXPECT_NEAR(centre[0], 3.0f, 1e-4f);
    EXPECT_NEAR(centre[1], -4.0f, 1e-4f);

    float topRight[2] = {width, 0.0f};
    space->ScreenToWorld(topRight);
    EXPECT_NEAR(topRight[0], 3.0f + halfWidth, 1e-3f);
    // Window y is 0 at the top and grows downwards while world y grows upwards, so 0 maps to the
    // upper edge: -4 + 10 = 6 in the 16:9 cases.
    EXPECT_NEAR(topRight[1], -4.0f + screen.halfHeight, 1e-4f);

    float bottomLeft[2] = {0.0f, height};
    space->ScreenToWorld(bottomLeft);
    EXPECT_NEAR(bottomLeft[0], 3.0f - halfWidth, 1e-3f);
    EXPECT_NEAR(bottomLeft[1], -4.0f - screen.halfHeight, 1e-4f);
  }
}
