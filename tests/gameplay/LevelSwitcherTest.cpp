/*
 * Checks when a level exit starts its switch and where that switch leads. An exit is built from
 * its archetype, is touched by hand or by a moving body, and after a frame the tests count the
 * Transition states on the space stack and read the switched flag. One test then runs the
 * transition to its end to see which state it opens. The space stack and the alternate-song flag
 * are shared by all of this, so they are cleaned or restored between cases and tests.
 */
#include "gameplay/GameplayFixture.h"

#include "gameplay/LevelSwitcher.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "spaces/Level.h"
#include "spaces/Transition.h"

#include <vector>

namespace
{
class LevelSwitcherTest : public GameplayFixture
{
protected:
  void SetUp() override
  {
    GameplayFixture::SetUp();
    // The base fixture resets its own flags but not this one, so it is saved here, put at a known
    // start, and restored in TearDown.
    savedSong = GameFlags::alternateSong;
    GameFlags::alternateSong = false;
  }

  void TearDown() override
  {
    Key(SDL_SCANCODE_LCTRL, false);
    Key(SDL_SCANCODE_N, false);
    GameFlags::alternateSong = savedSong;
    GameplayFixture::TearDown();
  }

  Object* Exit(const std::string& archetype, float x = 0.0f)
  {
    CaptureStdout quiet;
    return MakeObject(Objects(), x, 0.0f, 0.0f, archetype);
  }

  // The group serves as both the object's name and its collision group. The default x of 20 keeps
  // the body well away from an exit at 0, so that Touch alone decides whether there is a contact.
  Object* Body(const std::string& group, float x = 20.0f)
  {
    return Make(group,
                R"({"Physics": {"mass": 1, "motionType": "Dynamic"}, "Collider": {"type": "Box", "width": 1,
                "height": 1, "collisionGroup": ")" +
                  group + R"("}})",
                x, 0.0f);
  }

  // The collision pass clears every contact after the updates, so a touch that lasts is told again
  // before each frame.
  static void Touch(Object& exit, Object& body)
  {
    // Only the exit's collider is told, with a list of exactly one contact that names the other
    // object; the body's own collider stays as it was.
    Collider* collider = exit.GetComponent<Collider>();
    Contact contact;
    contact.other = &body;
    collider->collided = true;
    collider->contacts = {contact};
  }

  void QuietFrame()
  {
    CaptureStdout quiet;
    Frame(0.01f);
  }

  static std::vector<Transition*> Transitions()
  {
    std::vector<Transition*> found;
    for (Space* space : SpaceManager::Spaces())
      if (auto* transition = dynamic_cast<Transition*>(space->state))
        found.push_back(transition);
    return found;
  }

private:
  bool savedSong = false;
};
}

TEST_F(LevelSwitcherTest, OnlyThePlayersTouchSwitchesAndOnlyOnceWhileItStays)
{
  struct Case
  {
    const char* group;
    std::size_t transitions;
  };
  for (const Case& c : {Case{"Enemy", 0u}, Case{"Player", 1u}, Case{"Default Group", 0u}})
  {
    SCOPED_TRACE(c.group);
    Object* exit = Exit("levelExit");
    Object* body = Body(c.group);
    // The touch is renewed for three frames, and still only one transition may appear.
    for (int frame = 0; frame < 3; ++frame)
    {
      Touch(*exit, *body);
      QuietFrame();
    }
    EXPECT_EQ(Transitions().size(), c.transitions);
    EXPECT_EQ(exit->GetComponent<LevelSwitcher>()->switched, c.transitions > 0);
    // The loop runs over the list Transitions() returned, so removing spaces does not disturb it.
    // The player's transition must go before the next case, or "Default Group" would count 1 where
    // 0 is expected.
    for (Transition* transition : Transitions())
      SpaceManager::Remove(transition->space);
    SpaceManager::ProcessRemovals();
    Objects().Destroy(exit);
    Objects().Destroy(body);
  }
}

TEST_F(LevelSwitcherTest, TheBoatDrivingOntoTheGateIsSeenByTheCollisionPass)
{
  Object* exit = Exit("levelExit");
  Object* boat = Body("Player", 0.2f);
  // No hand-made contact here: the boat starts at 0.2, already on the gate, and creeps about 0.02
  // in four frames, so the contact lasts and must still give one transition.
  boat->GetComponent<Physics>()->velocity = glm::vec2(0.5f, 0.0f);
  for (int frame = 0; frame < 4; ++frame)
    QuietFrame();
  ASSERT_TRUE(exit->GetComponent<Collider>()->collided) << "the boat still touches the gate";
  EXPECT_EQ(Transitions().size(), 1u);
}

TEST_F(LevelSwitcherTest, TheTransitionLeadsToTheNamedLevelOrElseToTheCredits)
{
  struct Case
  {
    const char* archetype;
    StateType opened;
    std::string level;
  };
  for (const Case& c :
       {Case{"levelExit", LevelState, "Resources/levels/Level2.lvl"}, Case{"finalExit", EndCreditsScreenState, ""}})
  {
    SCOPED_TRACE(c.archetype);
    Object* exit = Exit(c.archetype);
    Touch(*exit, *Body("Player"));
    QuietFrame();
    ASSERT_EQ(Transitions().size(), 1u);
    const Transition& transition = *Transitions().front();
    EXPECT_EQ(transition.fadeTime, 1.0f);
    EXPECT_EQ(transition.holdTime, 3.5f);
    EXPECT_EQ(transition.targetLevel, c.level);
    // Fade out, hold, fade in: at the end the target is at the bottom and the transition has gone.
    for (int step = 0; step < 8 && !Transitions().empty(); ++step)
    {
      CaptureStdout quiet;
      EngineGlobals::dt = 2.0f;
      SpaceManager::UpdateAll();
      SpaceManager::ProcessRemovals();
    }
    ASSERT_TRUE(Transitions().empty());
    ASSERT_FALSE(SpaceManager::Spaces().empty());
    const State* opened = SpaceManager::Spaces().front()->state;
    EXPECT_EQ(opened->type, c.opened);
    // The credits are not a Level, so only the first case has a path to compare.
    if (const auto* level = dynamic_cast<const Level*>(opened))
    {
      EXPECT_EQ(level->levelPath, c.level);
    }
    // The next case starts on a fresh stack.
    SpaceManager::Clear();
    StateFactory::ResetExists();
    // The old space went with the stack, so the fixture's pointer must be renewed before Objects()
    // is used again.
    space = SpaceManager::Find(SpaceManager::PushBack(LevelCheatState, CameraHeight));
  }
}

TEST_F(LevelSwitcherTest, LeftControlAndNSwitchOnce)
{
  Object* exit = Exit("levelExit");
  Key(SDL_SCANCODE_N, true);
  QuietFrame();
  EXPECT_TRUE(Transitions().empty()) << "N alone does nothing";
  Key(SDL_SCANCODE_N, false);

  Key(SDL_SCANCODE_LCTRL, true);
  QuietFrame();
  EXPECT_TRUE(Transitions().empty()) << "Left Ctrl alone does nothing";
  Key(SDL_SCANCODE_N, true);
  QuietFrame();
  EXPECT_EQ(Transitions().size(), 1u);
  EXPECT_TRUE(exit->GetComponent<LevelSwitcher>()->switched);

  // Releasing N and pressing it again makes a new key press, so it is the switched flag, not a key
  // still held, that prevents a second transition.
  Key(SDL_SCANCODE_N, false);
  QuietFrame();
  Key(SDL_SCANCODE_N, true);
  QuietFrame();
  EXPECT_EQ(Transitions().size(), 1u) << "pressed again, N finds the switch made";
}

TEST_F(LevelSwitcherTest, EveryExitTakenFlipsTheSong)
{
  Object* player = Body("Player");
  std::vector<bool> songs;
  for (float x : {0.0f, 40.0f, 80.0f})
  {
    // Each round needs a new exit, because one that has switched no longer reacts. The song flag
    // starts false and flips per exit: true, false, true.
    Object* exit = Exit("levelExit", x);
    Touch(*exit, *player);
    QuietFrame();
    songs.push_back(GameFlags::alternateSong);
    Touch(*exit, *player);
    QuietFrame();
    EXPECT_EQ(GameFlags::alternateSong, songs.back()) << "a switcher that has switched leaves the song alone";
  }
  EXPECT_EQ(songs, (std::vector<bool>{true, false, true}));
}
