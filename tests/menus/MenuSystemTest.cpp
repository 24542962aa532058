/*
 * Drives menus with simulated keys, mouse and pad, and checks the selected row, the arrow, the
 * sounds and what each option sets going. The pad helpers only queue SDL events; a frame has to
 * run before the menu sees them, so presses and steps alternate. Results are read from the menu's
 * own fields, from the stack of spaces and from the captured output, where played sounds are
 * counted. Choosing an option can close the menu's space and free the menu, so a reference to it
 * holds only while that space is open.
 */
#include "menus/MenuFixture.h"

#include "audio/AudioSystem.h"
#include "graphics/Renderer.h"
#include "spaces/Level.h"
#include "support/VirtualPads.h"

#include <functional>

namespace
{
const std::vector<std::string> MainOptions{"StartGame", "Controls", "Settings", "Credits", "Quit"};
// The index of "Quit" in the list above: five options make it 4, so the two must change together.
constexpr int LastRow = 4;
// Inside the label band (x from -13.5 to 3.4 for the arrow column at 4.5).
constexpr float LabelX = -2.0f;
}

class MenuSystemTest : public MenuFixture
{
protected:
  // Without a menu or an arrow this gives a point far from every row, so a comparison fails with a
  // readable value instead of following a null pointer.
  glm::vec2 ArrowAt() const
  {
    const MenuSystem* menu = Menu();
    return menu && menu->arrow ? glm::vec2(menu->arrow->transform.position) : glm::vec2(-99.0f);
  }

  // Needs AttachPad first, which fills the list of pad ids read here. The hat keeps its value
  // until another event changes it, so a push must be followed by SDL_HAT_CENTERED.
  void Hat(Uint8 value)
  {
    SDL_Event event{};
    event.type = SDL_JOYHATMOTION;
    event.jhat.which = InputManager::GetInstance()->instanceIds.at(0);
    event.jhat.value = value;
    SDL_PushEvent(&event);
  }

  // Moves axis 1 of the first pad. Negative values push up and positive ones down, as the step
  // cases below use them; 0 lets the stick go.
  void Stick(Sint16 y)
  {
    SDL_Event event{};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.which = InputManager::GetInstance()->instanceIds.at(0);
    event.jaxis.axis = 1;
    event.jaxis.value = y;
    SDL_PushEvent(&event);
  }

  // Press and release are separate events. Callers run a frame between them so that the menu meets
  // the button while it is down.
  void PadButton(bool down)
  {
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = InputManager::GetInstance()->instanceIds.at(0);
    event.jbutton.button = 0;
    SDL_PushEvent(&event);
  }

  // A virtual first pad, opened as a pad plugged in during play is.
  void AttachPad()
  {
    // A failed ASSERT here leaves only this helper; the test that called it runs on with the
    // failure recorded.
    ASSERT_GE(VirtualPads::AttachUnmapped(), 0) << SDL_GetError();
    // Takes in whatever the set-up prints, so it stays out of the test's output.
    CaptureStdout quiet;
    InputManager::GetInstance()->SetUpJoysticks();
    ASSERT_FALSE(InputManager::GetInstance()->instanceIds.empty());
  }
};

// One way to move the arrow by a single step: the row it starts on, the row it must reach, and the
// input that should take it there.
struct StepCase
{
  const char* name;
  int from;
  int to;
  std::function<void()> press;
};

TEST_F(MenuSystemTest, StepsWrapFromTheFirstOptionToTheLastAndBack)
{
  AttachPad();
  // A hat or a stick pushed and let go again, over two frames.
  auto hat = [this](Uint8 value) {
    Hat(value);
    Step(1);
    // Without the return to the centre the hat would still be pushed when the next case begins.
    Hat(SDL_HAT_CENTERED);
    Step(1);
  };
  auto stick = [this](Sint16 y) {
    Stick(y);
    Step(1);
    Stick(0);
    Step(1);
  };
  const std::vector<StepCase> cases{
    {"Up key", 0, LastRow, [this] { Tap(SDL_SCANCODE_UP); }},
    {"Down key", LastRow, 0, [this] { Tap(SDL_SCANCODE_DOWN); }},
    {"hat up", 0, LastRow, [&] { hat(SDL_HAT_UP); }},
    {"hat down", LastRow, 0, [&] { hat(SDL_HAT_DOWN); }},
    {"stick pushed up", 0, LastRow, [&] { stick(-30000); }},
    {"stick pushed down", LastRow, 0, [&] { stick(30000); }},
  };
  MenuSystem& menu = OpenFixtureMenu(MainOptions);
  for (const StepCase& step : cases)
  {
    SCOPED_TRACE(step.name);
    // The starting row is set directly, and a frame runs before capturing starts, so the sounds
    // counted are those of the press alone.
    menu.selected = step.from;
    Step(1);
    CaptureStdout output;
    step.press();
    EXPECT_EQ(menu.selected, step.to);
    // The arrow must have followed the selection to its row, still in the column at x = 4.5.
    EXPECT_EQ(ArrowAt(), glm::vec2(4.5f, RowY(step.to)));
    EXPECT_EQ(SoundsIn(output.Text(), MenuSystem::HoverSound), 1u) << "one step, one hover sound";
  }
}

TEST_F(MenuSystemTest, AConfirmArrivingWithTheMenuIsLeftForTheNextUpdate)
{
  // The press is queued before the menu exists, so it is already waiting when the menu runs its
  // first update. A player's Return from the screen before must not choose an option at once.
  Key(SDL_SCANCODE_RETURN, true);
  OpenFixtureMenu({"Credits"});
  EXPECT_EQ(RunningTransition(), nullptr) << "acted on in the menu's first update";
  Step(1);
  EXPECT_NE(RunningTransition(), nullptr) << "the press still counts in the next update";
  // Lets the key go again, so that it is not still held after this test.
  Key(SDL_SCANCODE_RETURN, false);
  Step(1);
}

TEST_F(MenuSystemTest, HoverSelectsAnotherRowWithOneSoundAndTheSelectedRowWithNone)
{
  MenuSystem& menu = OpenFixtureMenu(MainOptions);
  struct Move
  {
    const char* name;
    glm::vec2 mouse;
    int selected;
    std::size_t sounds;
  };
  // The moves run in order on one menu, each from the row the last one left: the selection goes 0,
  // 2, 2, 2, 4. A sound is due only where that number changes; leaving the rows keeps the
  // selection.
  const Move moves[] = {
    {"onto the selected row", {LabelX, RowY(0)}, 0, 0},
    {"onto another row", {LabelX, RowY(2)}, 2, 1},
    {"along that row", {LabelX - 6.0f, RowY(2) + 1.0f}, 2, 0},
    {"off the rows", Away, 2, 0},
    {"onto the last row", {LabelX, RowY(LastRow) - 1.0f}, LastRow, 1},
  };
  for (const Move& move : moves)
  {
    SCOPED_TRACE(move.name);
    CaptureStdout output;
    PointAt(move.mouse);
    Step(1);
    EXPECT_EQ(menu.selected, move.selected);
    EXPECT_EQ(SoundsIn(output.Text(), MenuSystem::HoverSound), move.sounds);
  }
}

TEST_F(MenuSystemTest, APointerAtRestLeavesTheArrowToTheKeysAndAClickChoosesTheRowUnderIt)
{
  MenuSystem& menu = OpenFixtureMenu({"Credits", "Controls", "Quit"});
  PointAt({LabelX, RowY(0)});
  Step(1);
  ASSERT_EQ(menu.selected, 0) << "moved onto the row";
  Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_DOWN);
  // Five frames with the pointer still over row 0 give hovering every chance to pull the arrow
  // back from row 2.
  Step(5);
  EXPECT_EQ(menu.selected, 2) << "the pointer has not moved since, so the steps stand";
  EXPECT_EQ(ArrowAt(), glm::vec2(4.5f, RowY(2)));
  // Pointer and arrow are on different rows here. The click must go by the pointer, row 0, while a
  // confirm key would go by the arrow, row 2.
  Click();
  EXPECT_FALSE(menu.confirming) << "the arrow's row, \"Quit\", asks first";
  EXPECT_NE(RunningTransition(), nullptr) << "the clicked row, \"Credits\", fades to the credits";
}

TEST_F(MenuSystemTest, AClickOverNoRowDoesNothingAndIsUsedUp)
{
  MenuSystem& menu = OpenFixtureMenu({"Credits", "Quit"});
  PointAt({15.0f, RowY(0)}); // level with "Credits", right of the arrow column
  Step(1);
  CaptureStdout output;
  // The button stays down while the pointer moves onto a row, which shows that the press was used
  // up where it happened and is not kept for later.
  MouseButton(true);
  Step(1);
  EXPECT_EQ(RunningTransition(), nullptr);
  EXPECT_FALSE(menu.confirming);
  EXPECT_EQ(menu.selected, 0);
  PointAt({LabelX, RowY(0)});
  Step(2);
  EXPECT_EQ(RunningTransition(), nullptr) << "the press was taken off the rows; reaching a row later adds nothing";
  EXPECT_EQ(output.Text().find("event:/Test/"), std::string::npos) << "no sound at all";
  // Released first, so that the click after it is a new press.
  MouseButton(false);
  Step(1);
  Click();
  EXPECT_NE(RunningTransition(), nullptr) << "a click on the row chooses it";
}

TEST_F(MenuSystemTest, EachConfirmInputChoosesTheSelectedOption)
{
  // The pad is attached once for all rounds; clearing the spaces in the loop does not concern it.
  AttachPad();
  const std::vector<std::pair<const char*, std::function<void()>>> inputs{
    {"Return", [this] { Tap(SDL_SCANCODE_RETURN); }},
    {"pad button 0",
     [this] {
       PadButton(true);
       Step(1);
       PadButton(false);
       Step(1);
     }},
    {"click on the row",
     [this] {
       PointAt({LabelX, RowY(0)});
       Step(1);
       Click();
     }},
  };
  for (const auto& [name, confirm] : inputs)
  {
    SCOPED_TRACE(name);
    SpaceManager::Clear();
    StateFactory::ResetExists();
    // "Credits" acts without asking first, so a single confirm is enough to start a transition.
    OpenFixtureMenu({"Credits"});
    confirm();
    EXPECT_NE(RunningTransition(), nullptr);
  }
}

TEST_F(MenuSystemTest, EscapeOnTheMainMenuAsksToQuitAndNoGoesBackToTheLastOption)
{
  OpenMainMenu();
  MenuSystem& menu = *Menu();
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(menu.confirming);
  EXPECT_EQ(menu.selected, 0) << "\"yes\" first";
  EXPECT_EQ(Count("confirmation"), 1);
  // While asking, the arrow stands in the box's own column, x = 2.5, with "yes" at y = 1 and "no"
  // at y = -2.
  EXPECT_EQ(ArrowAt(), glm::vec2(2.5f, 1.0f));

  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(menu.confirming) << "Escape while asking does nothing";
  EXPECT_EQ(menu.selected, 0);
  EXPECT_EQ(Count("confirmation"), 1);

  Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(ArrowAt(), glm::vec2(2.5f, -2.0f));
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(menu.confirming);
  // Escape was pressed on row 0, yet "no" leads to the last row, "Quit", and not back to where the
  // arrow had been. The box goes and a single arrow remains.
  EXPECT_EQ(menu.selected, LastRow);
  EXPECT_EQ(Count("confirmation"), 0);
  EXPECT_EQ(ArrowAt(), glm::vec2(4.5f, RowY(LastRow)));
  EXPECT_EQ(Count("menuArrow"), 1);
}

TEST_F(MenuSystemTest, YesToTheQuitQuestionEndsTheFrameLoop)
{
  OpenMainMenu();
  Tap(SDL_SCANCODE_ESCAPE);
  PointAt({0.0f, 1.0f}); // over "yes" in the box
  MouseButton(true);
  // Runs the frame directly because its result is what is checked: false ends the loop.
  EXPECT_FALSE(game.RunFrame(FrameTime));
  MouseButton(false);
  Step(1);
}

// The click plays on after the menu and its sound emitter have gone, also when the menu had played it before
// (opening the settings page): the emitter stopped the one instance of the click as it went.
TEST_F(MenuSystemTest, EscapeOnThePauseMenuResumesTheLevelAtOnce)
{
  OpenLevel("../menus/calm_sea.json");
  // Kept so that the level can be looked up by its id each time, with the pause menu above it or
  // gone.
  const SpaceID levelSpace = level;
  for (const bool pageFirst : {false, true})
  {
    SCOPED_TRACE(pageFirst ? "after the settings page" : "at once");
    Tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
    EXPECT_TRUE(SpaceManager::Find(levelSpace)->paused);
    if (pageFirst)
    {
      // Two steps down from "ResumeGame" pass "Restart" and reach "Settings".
      Tap(SDL_SCANCODE_DOWN);
      Tap(SDL_SCANCODE_DOWN);
      Tap(SDL_SCANCODE_RETURN);
      ASSERT_TRUE(StateFactory::StateExists(SettingsMenuState));
      Tap(SDL_SCANCODE_ESCAPE);
      ASSERT_FALSE(StateFactory::StateExists(SettingsMenuState));
      Step(30);
    }

    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(StateFactory::StateExists(MenuPauseState));
    EXPECT_EQ(SpaceCount(), 1u);
    EXPECT_FALSE(SpaceManager::Find(levelSpace)->paused);
    // The menu's space has already gone by now, so a click still heard after these frames has
    // outlived it.
    Step(2);
    EXPECT_TRUE(EngineGlobals::audioSystem->IsEventPlaying("event:/UISFX/MenuStart")) << "the resume's click";
    // Puts time between this round's click and the next round, which checks for the same event.
    Step(60);
  }
}

TEST_F(MenuSystemTest, AfterStartGameTheMenuTakesNoMoreInput)
{
  OpenMainMenu();
  MenuSystem& menu = *Menu();
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_NE(RunningTransition(), nullptr);
  EXPECT_TRUE(menu.locked);
  // Both ways of moving the arrow are tried, a key and the pointer over another row; a locked menu
  // must follow neither.
  Tap(SDL_SCANCODE_DOWN);
  PointAt({LabelX, RowY(3)});
  Step(1);
  EXPECT_EQ(menu.selected, 0);
  EXPECT_EQ(ArrowAt(), glm::vec2(4.5f, RowY(0)));
}

TEST_F(MenuSystemTest, AfterCreditsTheMenuStillAnswersButStartsNoSecondTransition)
{
  OpenMainMenu();
  MenuSystem& menu = *Menu();
  // Three steps down from row 0 reach "Credits", row 3.
  for (int row = 0; row < 3; ++row)
    Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_NE(RunningTransition(), nullptr);
  EXPECT_FALSE(menu.locked);
  // Down to "Quit" and up again to "Credits" shows that the menu still moves; the Return that
  // follows then tries to start the same fade twice.
  Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(menu.selected, LastRow);
  Tap(SDL_SCANCODE_UP);
  Tap(SDL_SCANCODE_RETURN);
  // Counts through all the spaces, since finding one running transition would not tell whether
  // there is a second.
  std::size_t transitions = 0;
  for (Space* space : SpaceManager::Spaces())
    transitions += dynamic_cast<Transition*>(space->state) ? 1 : 0;
  EXPECT_EQ(transitions, 1u) << "a second one would fade the already fading volume for good";
}

// A page opened in the credits' fade sat over the credits, hiding the fade and then the credits, which took
// its Escape and Return first; a resume in the restart's fade let the level run on under it until the
// restart came anyway. Once the menu has begun a transition it opens nothing more and stays where it is.
TEST_F(MenuSystemTest, AfterATransitionHasBegunTheMenuOpensNoPageAndDoesNotResume)
{
  OpenMainMenu();
  for (int row = 0; row < 3; ++row)
    Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_NE(RunningTransition(), nullptr) << "the credits fade in";
  // The order matters: the arrow is on "Credits", row 3, so the first Up reaches "Settings" and
  // the second "Controls".
  for (const StateType page : {SettingsMenuState, ControlsScreenState})
  {
    SCOPED_TRACE(page == SettingsMenuState ? "Settings" : "Controls");
    Tap(SDL_SCANCODE_UP);
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(StateFactory::StateExists(page));
  }

  SpaceManager::Clear();
  StateFactory::ResetExists();
  OpenLevel("../menus/calm_sea.json");
  const SpaceID levelSpace = level;
  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(StateFactory::StateExists(MenuPauseState));
  // One step down from "ResumeGame" is "Restart". The Escape after it would resume the level if no
  // transition had begun.
  Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_NE(RunningTransition(), nullptr) << "the restart fades out";
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(StateFactory::StateExists(MenuPauseState));
  EXPECT_TRUE(SpaceManager::Find(levelSpace)->paused) << "the level waits for its restart";
}

TEST_F(MenuSystemTest, EveryOptionDoesWhatItsRowOfTheTableSays)
{
  // The page behind "Controls" is made blank, since this test needs to see only that it opens.
  MakeBlank(ControlsScreenState);
  // One row of the table: whether the option asks first, how many start sounds are heard up to its
  // effect, and a check of that effect. "MainMenu" expects two sounds, one for the question and
  // one for "yes", while "Quit" expects one.
  struct Effect
  {
    const char* option;
    bool asksFirst;
    std::size_t startSounds;
    std::function<void(MenuSystem&)> check;
  };
  // Returns a check that is called long after this call has ended, so it copies its arguments
  // rather than referring to them.
  auto transitionTo = [](float fade, float hold, StateType target, const std::string& level, bool locks) {
    return [=](MenuSystem& menu) {
      const Transition* transition = RunningTransition();
      ASSERT_NE(transition, nullptr);
      EXPECT_EQ(transition->fadeTime, fade);
      EXPECT_EQ(transition->holdTime, hold);
      EXPECT_EQ(transition->target, target);
      EXPECT_EQ(transition->targetLevel, level);
      EXPECT_EQ(menu.locked, locks);
    };
  };
  auto opensPage = [this](StateType page) {
    return [this, page](MenuSystem&) {
      Space* menuSpace = LevelSpace();
      // The menu waits under the page, paused and not drawn, so the page is the only one of the
      // two seen and running.
      EXPECT_TRUE(menuSpace->paused);
      EXPECT_FALSE(menuSpace->renderer.active);
      ASSERT_EQ(SpaceCount(), 2u);
      EXPECT_EQ(TopSpace()->state->type, page);
    };
  };
  const Effect effects[] = {
    {"StartGame", false, 1, transitionTo(3.0f, 1.0f, LevelState, Level::FirstLevelPath, true)},
    {"Credits", false, 1, transitionTo(0.75f, 1.0f, CreditsScreenState, "", false)},
    {"CreditsQuit", true, 2, transitionTo(0.75f, 1.0f, CreditsScreenState, "", false)},
    {"MainMenu", true, 2, transitionTo(2.0f, 1.5f, MenuMainState, "", true)},
    {"Controls", false, 1, opensPage(ControlsScreenState)},
    {"Settings", false, 1, opensPage(SettingsMenuState)},
    {"Quit", true, 1, [this](MenuSystem&) { EXPECT_TRUE(LevelSpace()->quitRequested); }},
    {"ResumeGame", false, 1, [](MenuSystem&) { EXPECT_EQ(SpaceCount(), 0u); }},
    {"Options", false, 0,
     [](MenuSystem& menu) {
       EXPECT_EQ(SpaceCount(), 1u);
       EXPECT_FALSE(menu.locked);
     }},
  };
  for (const Effect& effect : effects)
  {
    SCOPED_TRACE(effect.option);
    SpaceManager::Clear();
    StateFactory::ResetExists();
    MenuSystem& menu = OpenFixtureMenu({effect.option});
    CaptureStdout output;
    Tap(SDL_SCANCODE_RETURN);
    // An option that closes the menu's space at once has freed the menu with it.
    const MenuSystem* open = Menu();
    EXPECT_EQ(open && open->confirming, effect.asksFirst);
    if (effect.asksFirst)
      Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(SoundsIn(output.Text(), MenuSystem::StartSound), effect.startSounds);
    // The reference is passed on for every option, even when the menu has closed. The check of
    // "ResumeGame" must therefore leave its argument alone and look only at the count of spaces.
    effect.check(menu);
  }
}

TEST_F(MenuSystemTest, AnOptionNoMenuKnowsIsReportedOnceAsTheMenuOpens)
{
  // Capturing starts before the menu opens, because the report comes at the opening. The three
  // further frames would repeat it if it were made on each update.
  CaptureStdout output;
  OpenFixtureMenu({"StartGame", "Controlz"});
  Step(3);
  EXPECT_EQ(Occurrences(output.Text(), "Component MenuSystem: the option \"Controlz\" is not one a menu knows; its "
                                       "row does nothing\n"),
            1u)
    << output.Text();
  EXPECT_EQ(Occurrences(output.Text(), "the option \"StartGame\""), 0u);
}

TEST_F(MenuSystemTest, RestartFadesToTheLevelFileBeingPlayed)
{
  const std::string path = std::string(HULLRUN_FIXTURES) + "/menus/calm_sea.json";
  // The level lies under the menu, and its path is the one the restart must fade to.
  SpaceManager::PushBack(path, CameraHeight);
  MenuSystem& menu = OpenFixtureMenu({"Restart"});
  CaptureStdout output;
  Tap(SDL_SCANCODE_RETURN);
  const Transition* transition = RunningTransition();
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->targetLevel, path);
  EXPECT_EQ(transition->fadeTime, 2.0f);
  EXPECT_EQ(transition->holdTime, 1.5f);
  EXPECT_TRUE(menu.locked);
  // Unlike "StartGame", a restart plays no start sound.
  EXPECT_EQ(SoundsIn(output.Text(), MenuSystem::StartSound), 0u);
}

TEST_F(MenuSystemTest, RestartOverTheTestLevelReportsOneErrorAndDoesNothingElse)
{
  // This level is made from a state type and not from a file, so there is no path to restart from.
  SpaceManager::PushBack(LevelCheatState, CameraHeight);
  SpaceManager::PauseAll(); // as the test level does when it opens its pause menu
  MenuSystem& menu = OpenFixtureMenu({"Restart"});
  // Counted before the key, so that any space opened or closed by the failed restart shows up
  // below.
  const std::size_t spaces = SpaceCount();
  CaptureStdout output;
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Occurrences(output.Text(), "---- Error Log ----"), 1u);
  EXPECT_EQ(Occurrences(output.Text(), "There is no level file under this menu to restart; nothing is done."), 1u);
  EXPECT_EQ(RunningTransition(), nullptr);
  EXPECT_EQ(SpaceCount(), spaces);
  EXPECT_FALSE(menu.locked);
}
