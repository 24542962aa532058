#include "screens/ScreenFixture.h"

#include "audio/AudioEventInstance.h"
#include "audio/AudioSystem.h"
#include "gameplay/CharacterController.h"
#include "spaces/Level.h"
#include "status/CharacterHealth.h"
#include "status/GunnerInventory.h"

#include <functional>

class LoseScreenTest : public ScreenFixture
{
protected:
  void SetUp() override
  {
    ScreenFixture::SetUp();
    if (IsSkipped())
      return;
    // Must be spelled just as OpenLevel builds it, since the tests compare the paths as text.
    played = std::string(HULLRUN_FIXTURES) + "/levels/scenario/boat_range.json";
    OpenLevel("scenario/boat_range.json");
  }

  void Sink()
  {
    Object* boat = Find("Player");
    ASSERT_NE(boat, nullptr);
    boat->GetComponent<CharacterHealth>()->health = 0.0f;
    Step(1);
  }

  static std::string BottomLevelPath()
  {
    const auto* level = dynamic_cast<const Level*>(SpaceManager::Spaces().front()->state);
    // An empty path stands for a bottom space that runs no level.
    return level ? level->levelPath : "";
  }

  std::string played;
};

TEST_F(LoseScreenTest, ReturnRestartsTheLevelThatWasBeingPlayed)
{
  Sink();
  Step(10);
  ASSERT_EQ(Stack(), std::vector<StateType>{LoseScreenState});
  EXPECT_EQ(GameFlags::restartLevelPath, played);
  // Held a tenth of a second, as a player's press is: still down as the level starts again.
  Key(SDL_SCANCODE_RETURN, true);
  Step(6);
  Key(SDL_SCANCODE_RETURN, false);
  Step(1);
  EXPECT_EQ(Stack(), (std::vector<StateType>{LevelState, HUDoverlayState}));
  EXPECT_EQ(BottomLevelPath(), played) << "not the first level: the one the boat sank in";
  Object* boat = SpaceManager::Spaces().front()->state->objects.Find("Player");
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(boat->GetComponent<GunnerInventory>()->choosingSlot, 0)
    << "the press was the lose screen's, not the inventory's";
}

TEST_F(LoseScreenTest, ReturnHeldSinceBeforeTheBoatSankRestartsAtOnce)
{
  // The gunner's inventory takes the press in the level, so only a held key can restart.
  Key(SDL_SCANCODE_RETURN, true);
  Step(2);
  Sink();
  Step(1);
  EXPECT_EQ(Stack(), (std::vector<StateType>{LevelState, HUDoverlayState}));
  EXPECT_EQ(BottomLevelPath(), played);
}

// Restarted at once, the new level starts its sounds while the sunk one waits to be deleted; that one's boat,
// deleted the frame after, stopped the engine (and a level's song and sea) its successor had just started:
// the whole attempt went on without them. An owner now stops only what it started itself.
TEST_F(LoseScreenTest, ARestartWithReturnHeldKeepsTheNewBoatsEngineRunning)
{
  AudioSystem& audio = *EngineGlobals::audioSystem;
  ASSERT_TRUE(audio.IsOn()) << "the tests need SDL's dummy sound driver";
  const std::string engine = Find("Player")->GetComponent<CharacterController>()->engineEvent;
  Key(SDL_SCANCODE_RETURN, true);
  Step(2);
  Sink();
  Step(5);
  Key(SDL_SCANCODE_RETURN, false);
  ASSERT_EQ(Stack(), (std::vector<StateType>{LevelState, HUDoverlayState}));
  bool running = false;
  std::vector<AudioMixer::Change> read{[&](AudioMixer& mixer) {
    if (const AudioEventInstance* instance = mixer.Event(engine))
      running = instance->Playing() && !instance->Fading();
  }};
  audio.Mixer().Apply(read);
  EXPECT_TRUE(running) << "the new boat's engine";
}

TEST_F(LoseScreenTest, EscapeOrThePadsSecondButtonFadesToTheMainMenuAndThenTakesNoMoreInput)
{
  const std::vector<SDL_Joystick*> seats = PlugInPads(1);
  ASSERT_EQ(seats.size(), 1u) << SDL_GetError();
  SDL_Joystick* first = seats[0];
  struct Case
  {
    const char* name;
    std::function<void()> press;
  };
  const Case cases[] = {
    {"Escape", [this] { Tap(SDL_SCANCODE_ESCAPE); }},
    {"the first pad's second button", [this, first] { PressPadButton(first, SDL_CONTROLLER_BUTTON_B); }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    StartAfresh();
    OpenLevel("scenario/boat_range.json");
    Sink();
    Step(10);
    ASSERT_EQ(Stack(), std::vector<StateType>{LoseScreenState});
    c.press();
    EXPECT_EQ(Stack(), (std::vector<StateType>{LoseScreenState, TransitionState}));
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Stack(), (std::vector<StateType>{LoseScreenState, TransitionState})) << "Return no longer restarts";
    // Two seconds to black, a second and a half held, two seconds back.
    StepFor(5.6f);
    EXPECT_EQ(Stack(), std::vector<StateType>{MenuMainState});
  }
}

// Controls opened from the main menu as it fades in, and left: the page resumed the space right under it,
// which was the fade, not the menu; the fade went, and the menu stayed paused for good, deaf to every key.
TEST_F(LoseScreenTest, APageOpenedFromTheMainMenuAsItFadesInGivesTheMenuBack)
{
  Sink();
  Step(10);
  Tap(SDL_SCANCODE_ESCAPE);
  for (int frame = 0; frame < 60 * 5 && !StateFactory::StateExists(MenuMainState); ++frame)
    Step(1);
  ASSERT_EQ(Stack(), (std::vector<StateType>{MenuMainState, TransitionState})) << "the menu under its fade-in";
  Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(StateFactory::StateExists(ControlsScreenState));
  Step(30);
  Tap(SDL_SCANCODE_ESCAPE);
  StepFor(3.0f);
  ASSERT_EQ(Stack(), std::vector<StateType>{MenuMainState});
  EXPECT_FALSE(SpaceManager::Spaces().front()->paused) << "the menu answers again";
  EXPECT_TRUE(SpaceManager::Spaces().front()->renderer.active);
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(StateFactory::StateExists(ControlsScreenState)) << "Return on Controls opens it again";
}
