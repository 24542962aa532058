#include "scenarios/ScenarioFixture.h"

#include "audio/AudioSystem.h"
#include "audio/AudioTestSupport.h"
#include "status/GunnerInventory.h"
#include "support/Pointer.h"

#include <memory>

namespace
{
const char* const FirstLine = "event:/Dialogue/Line1";
}

class PauseScenario : public ScenarioFixture
{
protected:
  // Listens from here on to what goes to the sound device, the effects alone: the songs (the level's, and
  // the splash's that may still be playing) are turned off.
  void ListenToEffects()
  {
    AudioSystem* audio = EngineGlobals::audioSystem;
    ASSERT_TRUE(audio && audio->IsOn()) << "the tests need SDL's dummy sound driver";
    audio->SetBusVolume("bus:/Music", 0.0f);
    capture = std::make_unique<OutputCapture>();
  }

  // How loud the effects are, half a second on (past the menu's hover sound as it opens or closes), over a
  // fifth of a second: long enough to take in a word of a line, not only the gap between two.
  float EffectsLoudness()
  {
    Step(1);
    const StereoFrames heard = capture->Record(30 * 1024);
    return Rms(heard.left, 21 * 1024, 30 * 1024);
  }

  std::unique_ptr<OutputCapture> capture;
};

// The level does not update under the pause menu, so the engine could not quieten itself.
TEST_F(PauseScenario, TheEngineFallsSilentUnderThePauseMenuAndRunsOnAfterIt)
{
  OpenLevel("scenario/boat_range.json");
  ListenToEffects();
  Key(SDL_SCANCODE_W, true);
  Step(30);
  const float underWay = EffectsLoudness();
  EXPECT_GT(underWay, 0.02f) << "the engine is heard at full throttle";

  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
  EXPECT_LT(EffectsLoudness(), 0.05f * underWay) << "the throttle is still held, but the game is paused";

  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_FALSE(StateFactory::StateExists(MenuPauseState)) << "Escape resumes";
  // The loop's own loudness varies along it by a third either way.
  EXPECT_GT(EffectsLoudness(), 0.5f * underWay) << "the engine runs on once the menu closes";
}

// The talk's clock stops with its space; its voice must wait with it, or the line runs on alone and is over
// by the time the menu closes, its text left showing in silence.
TEST_F(PauseScenario, TheRadioTalksVoiceWaitsUnderThePauseMenuAndGoesOnAfterIt)
{
  ListenToEffects();
  AudioSystem* audio = EngineGlobals::audioSystem;
  GameFlags::dialoguePending = true;
  level = SpaceManager::PushBack("Resources/levels/Level1.lvl", CameraHeight);
  for (int frame = 0; frame < 60 * 20 && !audio->IsEventPlaying(FirstLine); ++frame)
    Step(1);
  ASSERT_TRUE(audio->IsEventPlaying(FirstLine)) << "the talk's first line should have begun";
  const float talking = EffectsLoudness();
  ASSERT_GT(talking, 0.01f) << "the first line is heard";

  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
  EXPECT_LT(EffectsLoudness(), 0.1f * talking) << "the line is silent under the menu";
  EXPECT_TRUE(audio->IsEventPlaying(FirstLine)) << "and still under way";

  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_FALSE(StateFactory::StateExists(MenuPauseState));
  EXPECT_GT(EffectsLoudness(), 0.3f * talking) << "the line goes on once the menu closes";
}

// The gunner's pointer stays where it last aimed, and mid-window that is over the pause menu's second row,
// "Restart". Resting there, it held the arrow on that row against the keys, so Escape and then Return
// restarted the level, and Down, Down and Return restarted it too.
TEST_F(PauseScenario, ThePauseMenuStartsOnResumeAndTakesTheKeysWhereverThePointerRests)
{
  OpenLevel("scenario/boat_range.json");
  PointerTo(EngineGlobals::windowWidth / 2, EngineGlobals::windowHeight / 2);
  Step(5);

  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
  Step(10);
  Tap(SDL_SCANCODE_RETURN);
  Step(10);
  EXPECT_FALSE(StateFactory::StateExists(TransitionState)) << "the level is not restarted";
  EXPECT_FALSE(StateFactory::StateExists(MenuPauseState)) << "Return on the first row resumes";
  ASSERT_FALSE(LevelSpace()->paused);

  Tap(SDL_SCANCODE_ESCAPE);
  Step(10);
  Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_DOWN);
  Step(10);
  Tap(SDL_SCANCODE_RETURN);
  Step(5);
  EXPECT_FALSE(StateFactory::StateExists(TransitionState)) << "the level is not restarted";
  EXPECT_TRUE(StateFactory::StateExists(SettingsMenuState)) << "two rows down from Resume is Settings";
}

// A gunner's hand is on the keypad for the mounts: its Enter chooses on the menus and fits weapons as Return does.
TEST_F(PauseScenario, TheKeypadsEnterChoosesAndFitsAsReturnDoes)
{
  OpenLevel("scenario/boat_range.json");
  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
  Step(5);
  Tap(SDL_SCANCODE_KP_ENTER);
  Step(5);
  EXPECT_FALSE(StateFactory::StateExists(MenuPauseState)) << "Enter on the first row resumes";

  const GunnerInventory* inventory = Find("Player")->GetComponent<GunnerInventory>();
  ASSERT_NE(inventory, nullptr);
  Tap(SDL_SCANCODE_RIGHT);
  Tap(SDL_SCANCODE_KP_ENTER);
  EXPECT_EQ(inventory->choosingSlot, 1) << "Enter picks the weapon, and a slot is chosen next";
}

// Switching the window mode on the settings page moves the window under the resting pointer, and SDL reports
// that as a motion of the mouse: the pause menu took it, back from the page, for the player's hand and put the
// arrow on the row under the pointer, "Restart", which Return then chose.
TEST_F(PauseScenario, SwitchingFullScreenOnThePageLeavesThePauseMenuOnSettings)
{
  OpenLevel("scenario/boat_range.json");
  PointerTo(EngineGlobals::windowWidth / 2, EngineGlobals::windowHeight / 2);
  Step(5);
  Tap(SDL_SCANCODE_ESCAPE);
  Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(StateFactory::StateExists(SettingsMenuState));
  for (int row = 0; row < 4; ++row)
    Tap(SDL_SCANCODE_UP);
  const bool full = EngineGlobals::fullscreen;
  for (int press = 0; press < 2; ++press)
  {
    Tap(SDL_SCANCODE_RETURN);
    Step(30);
  }
  ASSERT_EQ(EngineGlobals::fullscreen, full) << "switched and back";
  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_FALSE(StateFactory::StateExists(SettingsMenuState));
  Step(5);
  Tap(SDL_SCANCODE_RETURN);
  Step(5);
  EXPECT_FALSE(StateFactory::StateExists(TransitionState)) << "the level is not restarted";
  EXPECT_TRUE(StateFactory::StateExists(SettingsMenuState)) << "Return chose Settings again";
}

// Start pauses the game from either pad; pressed again it has to resume it, as Escape does.
TEST_F(PauseScenario, EitherPadsStartPausesAndStartAgainResumes)
{
  OpenLevel("scenario/boat_range.json");
  const std::vector<SDL_Joystick*> seats = PlugInPads(2);
  ASSERT_EQ(seats.size(), 2u) << SDL_GetError();
  constexpr SDL_GameControllerButton Start = SDL_CONTROLLER_BUTTON_START;
  for (SDL_Joystick* pad : seats)
  {
    SCOPED_TRACE(pad == seats[0] ? "the driver's pad" : "the gunner's pad");
    PressPadButton(pad, Start, 2);
    ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
    EXPECT_TRUE(LevelSpace()->paused);
    PressPadButton(pad, Start, 2);
    EXPECT_FALSE(StateFactory::StateExists(MenuPauseState)) << "Start again resumes";
    EXPECT_FALSE(LevelSpace()->paused);
  }
}

// Pads number their buttons by make: a PlayStation pad's R2 is its button 7, which is Start on an Xbox pad.
// Read by number, the gunner's trigger paused the game at every shot, and the pad's own Start did nothing.
TEST_F(PauseScenario, APlayStationPadsTriggerFiresWithoutPausingAndItsOptionsButtonPauses)
{
  OpenLevel("scenario/boat_range.json");
  const std::vector<SDL_Joystick*> seats = PlugInPads(2, VirtualPads::Make::PlayStationLike);
  ASSERT_EQ(seats.size(), 2u) << SDL_GetError();
  SDL_Joystick* gunner = seats[1];
  // A pulled R2 reports both its axis and its button.
  SDL_JoystickSetVirtualAxis(gunner, VirtualPads::PlayStationR2Axis, SDL_JOYSTICK_AXIS_MAX);
  SDL_JoystickSetVirtualButton(gunner, VirtualPads::PlayStationR2Button, 1);
  Step(2);
  EXPECT_FALSE(StateFactory::StateExists(MenuPauseState)) << "R2 is not Start";
  EXPECT_GE(Count("Bullet"), 1) << "R2 is the gunner's trigger";
  SDL_JoystickSetVirtualAxis(gunner, VirtualPads::PlayStationR2Axis, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualButton(gunner, VirtualPads::PlayStationR2Button, 0);
  Step(1);

  SDL_JoystickSetVirtualButton(seats[0], VirtualPads::PlayStationOptionsButton, 1);
  Step(2);
  SDL_JoystickSetVirtualButton(seats[0], VirtualPads::PlayStationOptionsButton, 0);
  Step(1);
  EXPECT_TRUE(StateFactory::StateExists(MenuPauseState)) << "options is the pad's Start";
}

// The driver holds the stick to drive and is still holding it as Start pauses: that push belongs to the play.
// Taken for a flick by the menu that opened under it, it put the arrow on "MainMenu" (held ahead) or
// "Restart" (held astern), so the driver's A asked to quit or restarted the level at once.
TEST_F(PauseScenario, TheDriversStickHeldAsThePauseMenuOpensLeavesItOnResume)
{
  OpenLevel("scenario/boat_range.json");
  const std::vector<SDL_Joystick*> seats = PlugInPads(1);
  ASSERT_EQ(seats.size(), 1u) << SDL_GetError();
  SDL_Joystick* driver = seats[0];
  for (const Sint16 held : {SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MAX})
  {
    SCOPED_TRACE(held < 0 ? "held ahead" : "held astern");
    ASSERT_TRUE(VirtualPads::Tilt(driver, SDL_CONTROLLER_AXIS_LEFTY, held));
    Step(30);
    PressPadButton(driver, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
    VirtualPads::Tilt(driver, SDL_CONTROLLER_AXIS_LEFTY, 0);
    Step(2);
    PressPadButton(driver, SDL_CONTROLLER_BUTTON_A);
    Step(5);
    EXPECT_FALSE(StateFactory::StateExists(MenuPauseState)) << "A on Resume resumes";
    EXPECT_FALSE(StateFactory::StateExists(TransitionState)) << "the level is not restarted";
    EXPECT_EQ(Count("confirmation"), 0) << "no question to quit";
  }

  PressPadButton(driver, SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
  ASSERT_TRUE(VirtualPads::Tilt(driver, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX));
  Step(2);
  VirtualPads::Tilt(driver, SDL_CONTROLLER_AXIS_LEFTY, 0);
  Step(2);
  PressPadButton(driver, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(StateFactory::StateExists(TransitionState)) << "a push made on the menu steps it, down to Restart";
}

// A pad pulled out, or gone flat, mid-fight leaves its player unable to steer or shoot while the enemies go
// on: the game waits under the pause menu. A pad that leaves while the menu is open pauses nothing more once
// the player has chosen to go on without it.
TEST_F(PauseScenario, APadPulledOutInPlayPausesTheGameButNotOnceTheMenuIsLeftWithoutIt)
{
  OpenLevel("scenario/boat_range.json");
  const std::vector<SDL_Joystick*> seats = PlugInPads(2);
  ASSERT_EQ(seats.size(), 2u) << SDL_GetError();
  Step(5);
  ASSERT_FALSE(StateFactory::StateExists(MenuPauseState)) << "pads plugged in pause nothing";
  SDL_Joystick* driver = seats[0];

  ASSERT_EQ(SDL_JoystickDetachVirtual(1), 0) << SDL_GetError();
  Step(1);
  ASSERT_TRUE(StateFactory::StateExists(MenuPauseState)) << "the gunner's pad left";
  EXPECT_TRUE(LevelSpace()->paused);
  PressPadButton(driver, SDL_CONTROLLER_BUTTON_START, 2);
  ASSERT_FALSE(StateFactory::StateExists(MenuPauseState)) << "the driver's Start resumes";

  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0) << SDL_GetError();
  Step(2);
  Tap(SDL_SCANCODE_ESCAPE);
  Step(10);
  EXPECT_FALSE(StateFactory::StateExists(MenuPauseState)) << "resumed on the keyboard, the game plays on";
  EXPECT_FALSE(LevelSpace()->paused);
}

// The gunner's pad moves the pointer the guns aim at; a menu's rows are chosen by the mouse and by the
// driver's pad. The gunner still aiming as the driver paused swept the pointer over the pause menu's rows and
// took the arrow with it, so the driver's button restarted the level instead of resuming it.
TEST_F(PauseScenario, TheGunnersStickSweepingThePointerLeavesThePauseMenuOnResume)
{
  OpenLevel("scenario/boat_range.json");
  const std::vector<SDL_Joystick*> seats = PlugInPads(2);
  ASSERT_EQ(seats.size(), 2u) << SDL_GetError();
  InputManager& input = *InputManager::GetInstance();
  PressPadButton(seats[0], SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
  const float startY = input.mousePosition[1];
  ASSERT_TRUE(VirtualPads::Tilt(seats[1], SDL_CONTROLLER_AXIS_RIGHTY, SDL_JOYSTICK_AXIS_MAX));
  Step(20);
  VirtualPads::Tilt(seats[1], SDL_CONTROLLER_AXIS_RIGHTY, 0);
  Step(1);
  ASSERT_GT(input.mousePosition[1], startY) << "the stick moved the pointer down over the rows";
  PressPadButton(seats[0], SDL_CONTROLLER_BUTTON_A);
  Step(5);
  EXPECT_FALSE(StateFactory::StateExists(MenuPauseState)) << "resumed";
  EXPECT_FALSE(StateFactory::StateExists(TransitionState)) << "the level is not restarted";
}

// B backs out of every page, so on the pause menu it resumes as Escape does. On the main menu it does not ask
// whether to quit, as Escape does: the question opens on "Yes", one press of A from quitting.
TEST_F(PauseScenario, ThePadsBResumesFromThePauseMenuAndDoesNotAskToQuitFromTheMainMenu)
{
  OpenLevel("scenario/boat_range.json");
  const std::vector<SDL_Joystick*> seats = PlugInPads(1);
  ASSERT_EQ(seats.size(), 1u) << SDL_GetError();
  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
  PressPadButton(seats[0], SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(StateFactory::StateExists(MenuPauseState)) << "B resumes";
  EXPECT_FALSE(LevelSpace()->paused);

  SpaceManager::Clear();
  StateFactory::ResetExists();
  level = SpaceManager::PushBack(MenuMainState, CameraHeight);
  Step(2);
  PressPadButton(seats[0], SDL_CONTROLLER_BUTTON_B);
  Step(1);
  EXPECT_EQ(Count("confirmation"), 0) << "no quit question";
}

// A click on "Resume" is the menu's; held a moment longer, it must not go on as the gunner's trigger.
TEST_F(PauseScenario, ClickingResumeFiresNoShotAsThePlayGoesOn)
{
  OpenLevel("scenario/boat_range.json");
  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
  PointAt({-2.0f, 2.5f}); // the "Resume" label
  Step(2);
  MouseButton(true);
  Step(6);
  MouseButton(false);
  Step(30);
  ASSERT_FALSE(StateFactory::StateExists(MenuPauseState)) << "the click resumes";
  EXPECT_EQ(Count("Bullet"), 0);

  MouseButton(true);
  Step(1);
  EXPECT_EQ(Count("Bullet"), 1) << "a press in play fires on its first frame";
  MouseButton(false);
  Step(1);
}
