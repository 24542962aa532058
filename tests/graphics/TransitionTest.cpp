/*
 * Runs transitions between spaces frame by frame and checks when the screen and sound fade, when
 * the old space goes, when the target appears and when the transition removes itself. The time
 * step is fixed, so expected times are worked out by counting frames. Frame handles removals
 * before updates, which means a space removed during an update disappears one frame later. The
 * tests share the space manager, the archetypes and the engine's globals, so SetUp loads the
 * loading picture's archetype before a transition is pushed and TearDown resets the globals and
 * clears the archetypes.
 */
#include "graphics/TestImage.h"
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"

#include "audio/AudioSystem.h"
#include "core/EngineGlobals.h"
#include "graphics/GraphicSprite.h"
#include "graphics/Sprite.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"
#include "spaces/Transition.h"

#include <cmath>
#include <filesystem>
#include <memory>

namespace
{
// A frame of 1/64 s: close to a real frame and exact in binary, so the phase ends fall on known frames.
constexpr float Step = 1.0f / 64.0f;

class TransitionTest : public GLContextFixture
{
protected:
  void SetUp() override
  {
    GLContextFixture::SetUp();
    // A "loading" archetype of our own: a small picture.
    const std::string folder = TestFolder() + "archetypes/";
    std::filesystem::create_directories(folder);
    // The returned path is pasted into the JSON text below without escaping, so it must hold no
    // quotes or backslashes.
    const std::string picture = WriteSolidPng("loading.png", 16, 16, Rgba{255, 255, 255, 255});
    WriteTestFile("archetypes/loading.archetype",
                  "{ \"loading\": { \"Name\": \"loading\", \"Sprite\": { \"texture\": \"" + picture + "\" } } }\n");
    CaptureStdout quiet;
    LoadArchetypes(folder);
  }

  void TearDown() override
  {
    EngineGlobals::dt = 0.0f;
    // The audio tests own their system through a local that is already destroyed by now, so the
    // pointer is cleared before the rest is torn down.
    EngineGlobals::audioSystem = nullptr;
    ClearArchetypes();
    GLContextFixture::TearDown();
  }

  // One main-loop frame of the spaces.
  static void Frame()
  {
    EngineGlobals::dt = Step;
    // Removals come first, as the expected times assume: what an update asks to remove is still
    // listed until the next call.
    SpaceManager::ProcessRemovals();
    SpaceManager::UpdateAll();
  }

  // Looks the transition up afresh by id. Null means either that the space is gone or that its
  // state is of another type, so callers can test it after each frame without holding a stale
  // pointer.
  static Transition* Running(SpaceID id)
  {
    Space* space = SpaceManager::Find(id);
    return space ? dynamic_cast<Transition*>(space->state) : nullptr;
  }

  // Built with the fixture object, before SetUp, so it captures output for the whole test.
  CaptureStdout quiet;
};
}

TEST_F(TransitionTest, LoadAddsAClearCoverAndTheLoadingPicture)
{
  // One second of fade, 3.5 of hold, then the target's state and level path. No frame is run here:
  // what follows must be in place as soon as the push returns.
  const SpaceID id = SpaceManager::PushBackTransition(TransitionInfo{1.0f, 3.5f, DriverInventoryState, ""});
  Transition* transition = Running(id);
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->type, TransitionState);
  EXPECT_TRUE(StateFactory::StateExists(TransitionState));
  ASSERT_NE(transition->cover, nullptr);
  EXPECT_EQ(transition->cover->color, glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(transition->coverTransform.scale, glm::vec3(10.0f));
  Space* space = SpaceManager::Find(id);
  EXPECT_TRUE(space->renderer.Contains(transition->cover.get(), &transition->coverTransform));

  ASSERT_NE(transition->loadingSprite, nullptr);
  EXPECT_FLOAT_EQ(transition->loadingSprite->color.a, 0.0f);
  Object* loading = transition->objects.Find("loading");
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->GetSprite(), transition->loadingSprite);
  EXPECT_EQ(loading->transform.scale, glm::vec3(0.25f));
  EXPECT_TRUE(space->renderer.Contains(loading->GetSprite(), &loading->transform));
  // With no audio system to ask, the transition takes full sound as its starting point.
  EXPECT_FLOAT_EQ(transition->savedVolume, 1.0f) << "no audio system";
}

TEST_F(TransitionTest, ItsCoverAndLoadingPictureAreFreedWithItsSpace)
{
  const int before = Sprite::LiveCount();
  const SpaceID id = SpaceManager::PushBackTransition(TransitionInfo{1.0f, 3.5f, DriverInventoryState, ""});
  ASSERT_NE(Running(id), nullptr);
  // Two sprites: the cover and the loading picture.
  EXPECT_EQ(Sprite::LiveCount(), before + 2);
  SpaceManager::Remove(id);
  // Remove alone does not free the space; the sprites go when removals are processed.
  SpaceManager::ProcessRemovals();
  EXPECT_EQ(Sprite::LiveCount(), before);
}

TEST_F(TransitionTest, FadesOutHoldsPlacesTheTargetBeneathFadesInAndRemovesItself)
{
  // Pushed first, so it lies beneath the transition that is to replace it.
  const SpaceID old = SpaceManager::PushBack(DriverInventoryState, 30.0f);
  const SpaceID id = SpaceManager::PushBackTransition(TransitionInfo{1.0f, 3.5f, DriverInventoryState, ""});
  Transition* transition = Running(id);
  ASSERT_NE(transition, nullptr);

  // A negative time means not seen yet; each is set once, on the first frame that shows the event.
  float oldGoneAt = -1.0f;
  float targetAt = -1.0f;
  float goneAt = -1.0f;
  float time = 0.0f;
  // The sequence should take 357 frames, about 5.6 s; the limit of 500 stops the loop if the
  // transition never ends.
  for (int frame = 0; frame < 500 && goneAt < 0.0f; ++frame)
  {
    Frame();
    time += Step;
    if (oldGoneAt < 0.0f && !SpaceManager::Find(old) && SpaceManager::Find(id))
      oldGoneAt = time;
    // The target has the same state type as the old space, so the ids have to tell them apart.
    if (targetAt < 0.0f && SpaceManager::Spaces().size() == 2 && SpaceManager::Spaces().front()->id != id &&
        SpaceManager::Spaces().front()->id != old)
    {
      targetAt = time;
      EXPECT_EQ(SpaceManager::Spaces().back()->id, id) << "the target sits beneath the transition";
      EXPECT_EQ(SpaceManager::Spaces().front()->state->type, DriverInventoryState);
    }
    // Fetched again each frame, since the transition deletes itself along the way.
    if (Transition* running = Running(id))
    {
      // With a fade of 1 s the cover's alpha equals the elapsed time. Stopping at 0.95 stays clear
      // of the frames where the alpha reaches 1 and holds.
      if (time < 0.95f)
      {
        EXPECT_NEAR(running->cover->color.a, time, 1e-4f) << "fading out at " << time;
      }
      EXPECT_FLOAT_EQ(running->loadingSprite->color.a, running->cover->color.a);
    }
    else if (!SpaceManager::Find(id))
    {
      goneAt = time;
    }
  }
  // The fade ends on the first frame past 1 s (65 frames); the space goes at the next frame start.
  EXPECT_NEAR(oldGoneAt, 66 * Step, 1e-4f);
  // The hold ends on the first frame past 3.5 s (225 frames); the target comes the frame after.
  EXPECT_NEAR(targetAt, (65 + 225 + 1) * Step, 1e-4f);
  // 65 frames of fade in, then gone at the next frame start: a little over 5.5 s from the push.
  EXPECT_NEAR(goneAt, (65 + 225 + 1 + 65 + 1) * Step, 1e-4f);
  EXPECT_FALSE(StateFactory::StateExists(TransitionState));
  ASSERT_EQ(SpaceManager::Spaces().size(), 1u);
  EXPECT_TRUE(StateFactory::StateExists(DriverInventoryState));
}

TEST_F(TransitionTest, FadeInRunsBackToClearAndALevelTargetIsPushedByPath)
{
  // With a level path given, the target is a level even though the info names
  // DriverInventoryState.
  const SpaceID id = SpaceManager::PushBackTransition(TransitionInfo{0.5f, 0.0f, DriverInventoryState, "Resources/levels/none.lvl"});
  Transition* transition = Running(id);
  ASSERT_NE(transition, nullptr);
  std::vector<float> alphas;
  // Running is asked before targetMade is read, because the pointer is no longer valid once the
  // space has been removed.
  for (int frame = 0; frame < 100 && Running(id) && !transition->targetMade; ++frame)
    Frame();
  ASSERT_TRUE(transition->targetMade);
  EXPECT_FLOAT_EQ(transition->cover->color.a, 1.0f) << "the first fade-in frame is still covered";
  EXPECT_TRUE(StateFactory::StateExists(LevelState));
  EXPECT_EQ(SpaceManager::Spaces().front()->state->type, LevelState);
  for (int frame = 0; frame < 4; ++frame)
  {
    Frame();
    alphas.push_back(transition->cover->color.a);
  }
  // A fade of 0.5 s changes alpha by Step / 0.5 = 2 × Step a frame: 0.96875 after one frame and
  // 0.875 after four.
  EXPECT_NEAR(alphas[0], 1.0f - 2.0f * Step, 1e-4f);
  EXPECT_NEAR(alphas[3], 1.0f - 8.0f * Step, 1e-4f);
}

TEST_F(TransitionTest, ZeroFadeTimeJumpsWithoutDividingByZero)
{
  const SpaceID id = SpaceManager::PushBackTransition(TransitionInfo{0.0f, 0.0f, DriverInventoryState, ""});
  Transition* transition = Running(id);
  ASSERT_NE(transition, nullptr);
  // With no fade and no hold, six frames must be enough for the phases and the final removal.
  for (int frame = 0; frame < 6 && SpaceManager::Find(id); ++frame)
  {
    Frame();
    if (Running(id))
    {
      // A division of zero by zero would show up here as NaN.
      EXPECT_FALSE(std::isnan(transition->cover->color.a));
      EXPECT_GE(transition->cover->color.a, 0.0f);
      EXPECT_LE(transition->cover->color.a, 1.0f);
    }
  }
  EXPECT_EQ(SpaceManager::Find(id), nullptr);
}

// The sound fades with the screen, over the player's master volume, which it never changes: the settings
// page shows and saves that volume.
TEST_F(TransitionTest, TheSoundFadesWithTheScreenAndLeavesThePlayersMasterVolumeAlone)
{
  auto audio = std::make_unique<AudioSystem>();
  if (!audio->IsOn())
    GTEST_SKIP() << "no sound device (run with SDL_AUDIODRIVER=dummy)";
  // Set to something other than 1, so that a fade written into the master volume, or a reset of
  // it, would be noticed.
  audio->SetMasterVolume(0.8f);
  // Must be set before the push, since the transition reads the current fade when it is made.
  EngineGlobals::audioSystem = audio.get();

  const SpaceID id = SpaceManager::PushBackTransition(TransitionInfo{1.0f, 0.5f, DriverInventoryState, ""});
  ASSERT_NE(Running(id), nullptr);
  // 32 frames of 1/64 s are 0.5 s, half of the fade.
  for (int frame = 0; frame < 32; ++frame)
    Frame();
  EXPECT_NEAR(audio->GetFade(), 0.5f, 1e-3f) << "halfway through the fade out";
  EXPECT_FLOAT_EQ(audio->GetMasterVolume(), 0.8f);
  // This makes 66 frames, one more than the 65 the fade out takes, and well inside the hold of 0.5
  // s.
  for (int frame = 0; frame < 34; ++frame)
    Frame();
  EXPECT_FLOAT_EQ(audio->GetFade(), 0.0f) << "silent while holding";
  while (SpaceManager::Find(id) && Running(id))
    Frame();
  EXPECT_FLOAT_EQ(audio->GetFade(), 1.0f);
  EXPECT_FLOAT_EQ(audio->GetMasterVolume(), 0.8f);
}

// A fade cut short gives the sound back, unless a later transition has taken the fade over: the pause
// menu's restart over a paused fade starts from where that fade had got to, holds in silence, and ends at
// full sound; a sinking boat (every space removed, the lose screen pushed) ends a fade where it stood.
TEST_F(TransitionTest, AFadeCutShortOrOvertakenEndsAtFullSound)
{
  auto audio = std::make_unique<AudioSystem>();
  if (!audio->IsOn())
    GTEST_SKIP() << "no sound device (run with SDL_AUDIODRIVER=dummy)";
  EngineGlobals::audioSystem = audio.get();
  // Leaves a transition running with the sound at about 0.5 and returns the id of its space.
  const auto halfFaded = [] {
    const SpaceID id = SpaceManager::PushBackTransition(TransitionInfo{1.0f, 0.5f, DriverInventoryState, ""});
    for (int frame = 0; frame < 32; ++frame)
      Frame();
    return id;
  };

  const SpaceID first = halfFaded();
  // Paused, it no longer moves the fade, so the second transition finds the sound at 0.5.
  SpaceManager::Find(first)->paused = true;
  const SpaceID second = SpaceManager::PushBackTransition(TransitionInfo{1.0f, 0.5f, DriverInventoryState, ""});
  ASSERT_NE(Running(second), nullptr);
  EXPECT_NEAR(Running(second)->savedVolume, 0.5f, 1e-3f) << "it starts from the fade it found";
  // Phase 0 is the fade out. When it ends the spaces beneath are to be removed, and the single
  // frame after the loop carries that out.
  while (Running(second) && Running(second)->phase == 0)
    Frame();
  Frame();
  EXPECT_EQ(SpaceManager::Find(first), nullptr) << "the paused transition is gone";
  EXPECT_FLOAT_EQ(audio->GetFade(), 0.0f) << "and the one that overtook it still holds in silence";
  // Full sound must return at the end, not the 0.5 that the second transition started from.
  while (SpaceManager::Find(second))
    Frame();
  EXPECT_FLOAT_EQ(audio->GetFade(), 1.0f);

  halfFaded();
  SpaceManager::RemoveAll();
  SpaceManager::PushBack(DriverInventoryState, 30.0f);
  // This one frame processes the removal, and the interrupted fade must give the sound back with
  // it.
  Frame();
  EXPECT_FLOAT_EQ(audio->GetFade(), 1.0f) << "the lose screen is heard at full sound";
  EXPECT_FLOAT_EQ(audio->GetMasterVolume(), 1.0f);
}
