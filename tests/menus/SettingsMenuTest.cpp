#include "menus/MenuFixture.h"

#include "audio/AudioSystem.h"
#include "audio/AudioTestSupport.h"
#include "graphics/Sprite.h"
#include "menus/SettingsFile.h"
#include "menus/SettingsMenu.h"

#include <filesystem>

namespace
{
const char* const MusicBus = "bus:/Music";
const char* const EffectsBus = "bus:/SFX";
// Inside the label column of the settings page.
constexpr float LabelX = -15.0f;

// Rows are 2.9167 units apart, counted downwards: row 2 gives 9.1667 - 5.8333 = 3.3333, the height
// expected of the music knob further down.
float LabelY(int row)
{
  return 9.16666667f - 2.91666667f * static_cast<float>(row);
}
}

class SettingsMenuTest : public MenuFixture
{
protected:
  // The main menu, then its "Settings" option chosen by keys; the page's first update has run.
  void OpenSettings()
  {
    // The asserts in here leave only this helper when they fail, so tests call it inside
    // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a null page.
    OpenMainMenu();
    menuSpace = level;
    Tap(SDL_SCANCODE_DOWN);
    Tap(SDL_SCANCODE_DOWN);
    Tap(SDL_SCANCODE_RETURN);
    level = TopSpace()->id;
    page = dynamic_cast<SettingsMenu*>(TopSpace()->state);
    ASSERT_NE(page, nullptr);
  }

  // The page has gone and the menu under it is shown and answers again; the tests go on with the menu.
  void ExpectBackOnTheMenu()
  {
    EXPECT_FALSE(StateFactory::StateExists(SettingsMenuState));
    Space* menu = SpaceManager::Find(menuSpace);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->paused);
    EXPECT_TRUE(menu->renderer.active);
    level = menuSpace;
  }

  static AudioSystem& Audio() { return *EngineGlobals::audioSystem; }

  bool SettingsFileExists() const { return std::filesystem::exists(SettingsPath()); }

  // Kept because OpenSettings points the current space at the page; a test that closes the page
  // needs this id to reach the menu again.
  SpaceID menuSpace = NoSpace;
  SettingsMenu* page = nullptr;
};

TEST_F(SettingsMenuTest, RowsStopAtBothEndsInsteadOfWrapping)
{
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  ASSERT_EQ(page->row, SettingsMenu::BackRow);
  Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(page->row, SettingsMenu::BackRow);
  for (int row = SettingsMenu::BackRow - 1; row >= SettingsMenu::FullscreenRow; --row)
  {
    Tap(SDL_SCANCODE_UP);
    EXPECT_EQ(page->row, row);
  }
  Tap(SDL_SCANCODE_UP);
  EXPECT_EQ(page->row, SettingsMenu::FullscreenRow);
}

TEST_F(SettingsMenuTest, TheLabelUnderTheMouseChoosesItsRowAndHoldsItAgainstTheKeys)
{
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  for (int row = SettingsMenu::FullscreenRow; row <= SettingsMenu::BackRow; ++row)
  {
    SCOPED_TRACE(row);
    PointAt({LabelX, LabelY(row)});
    Step(1);
    EXPECT_EQ(page->row, row);
    EXPECT_NEAR(page->selector->position.y, LabelY(row), 1e-5f);
    // The key tapped is one that would move the choice if the mouse did not hold it. Down on the
    // last row would prove nothing, as the rows stop there anyway.
    Tap(row == SettingsMenu::BackRow ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN);
    EXPECT_EQ(page->row, row);
  }
}

TEST_F(SettingsMenuTest, AClickAwayFromEveryRowAndKnobGoesBackToTheMenu)
{
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  Click();
  ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMenu());
  Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(Menu()->selected, 3) << "the menu answers again";
}

// One press, one step back: the menu it returns to does not take the same press as its own Escape, which
// on the main menu asks to quit.
TEST_F(SettingsMenuTest, EscapeGoesBackToTheMenuFromEveryRow)
{
  for (int row = SettingsMenu::FullscreenRow; row <= SettingsMenu::BackRow; ++row)
  {
    SCOPED_TRACE(row);
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    for (int up = row; up < SettingsMenu::BackRow; ++up)
      Tap(SDL_SCANCODE_UP);
    ASSERT_EQ(page->row, row);
    // Held a tenth of a second, as a player's press is, so it is still down as the menu takes over.
    Key(SDL_SCANCODE_ESCAPE, true);
    Step(6);
    Key(SDL_SCANCODE_ESCAPE, false);
    Step(1);
    ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMenu());
    ASSERT_NE(Menu(), nullptr);
    EXPECT_FALSE(Menu()->confirming) << "the press went to the page alone";
    SpaceManager::Remove(menuSpace);
    Step(1);
  }
}

// The row's screen icon is ticked while the game fills the screen: the page showed the same empty box
// either way, so it never told the player which mode the switch would leave.
TEST_F(SettingsMenuTest, ClickingTheFullScreenLabelSwitchesTheWindowAndTheChoiceIsKept)
{
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  ASSERT_TRUE(EngineGlobals::fullscreen);
  const Sprite* tick = page->fullscreenTick->GetSprite();
  ASSERT_NE(tick, nullptr) << "the tick's picture";
  EXPECT_EQ(tick->color.a, 1.0f) << "ticked at full screen";
  PointAt({LabelX, LabelY(SettingsMenu::FullscreenRow)});
  Step(1);
  Click();
  EXPECT_FALSE(EngineGlobals::fullscreen);
  EXPECT_FALSE(SettingsFile::Read(SettingsPath()).fullscreen);
  EXPECT_EQ(tick->color.a, 0.0f) << "not ticked in a window";
  Click();
  EXPECT_TRUE(EngineGlobals::fullscreen);
  EXPECT_TRUE(SettingsFile::Read(SettingsPath()).fullscreen);
  EXPECT_EQ(tick->color.a, 1.0f);
}

TEST_F(SettingsMenuTest, DraggingAKnobSevenUnitsRaisesItsVolumeByAQuarterAndIsKeptOnRelease)
{
  Audio().SetBusVolume(EffectsBus, 0.5f);
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  const glm::vec3 knob = page->effectsKnob->position;
  // The knob's travel is 28 units, from -6 to 22, so a volume of 0.5 stands at 28 * 0.5 - 6 = 8.
  // Seven units are 7 / 28 = 0.25 of the volume, which ends at 0.75 with the knob at 15.
  ASSERT_NEAR(knob.x, 8.0f, 1e-5f);
  PointAt({knob.x, knob.y});
  Step(1);
  EXPECT_EQ(page->row, SettingsMenu::EffectsRow);
  MouseButton(true);
  for (int unit = 1; unit <= 7; ++unit)
  {
    PointAt({knob.x + static_cast<float>(unit), knob.y});
    Step(1);
  }
  EXPECT_FALSE(SettingsFileExists()) << "written once the drag ends, not at every step";
  MouseButton(false);
  Step(1);
  // A window point is 1/24 of a unit, 1/672 of the volume.
  EXPECT_NEAR(Audio().GetBusVolume(EffectsBus), 0.75f, 0.003f);
  EXPECT_NEAR(page->effectsKnob->position.x, 15.0f, 0.1f);
  EXPECT_NEAR(SettingsFile::Read(SettingsPath()).effectsVolume, Audio().GetBusVolume(EffectsBus), 1e-6f);
}

// A knob dragged down to nothing with the hand running on over the label above or below: the press began on
// the knob, so it is not a click of the row the hand ends on (it switched the window mode, or left the page).
TEST_F(SettingsMenuTest, AKnobsDragRunOnOverAButtonsLabelDoesNotPressIt)
{
  const std::pair<int, int> drags[] = {{SettingsMenu::MasterRow, SettingsMenu::FullscreenRow},
                                       {SettingsMenu::EffectsRow, SettingsMenu::BackRow}};
  for (const auto& [slider, button] : drags)
  {
    SCOPED_TRACE(button);
    SpaceManager::Clear();
    StateFactory::ResetExists();
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    const bool fullscreen = EngineGlobals::fullscreen;
    const glm::vec2 knob(slider == SettingsMenu::MasterRow ? page->masterKnob->position : page->effectsKnob->position);
    PointAt(knob);
    Step(1);
    ASSERT_EQ(page->row, slider);
    MouseButton(true);
    const glm::vec2 trackStart(-6.0f, knob.y);
    const glm::vec2 label(LabelX, LabelY(button));
    for (int step = 1; step <= 10; ++step)
    {
      PointAt(knob + (trackStart - knob) * (static_cast<float>(step) / 10.0f));
      Step(1);
    }
    for (int step = 1; step <= 5; ++step)
    {
      PointAt(trackStart + (label - trackStart) * (static_cast<float>(step) / 5.0f));
      Step(1);
    }
    EXPECT_EQ(page->row, button) << "the hand is over the label";
    MouseButton(false);
    Step(2);
    EXPECT_EQ(EngineGlobals::fullscreen, fullscreen);
    EXPECT_TRUE(StateFactory::StateExists(SettingsMenuState)) << "the page is still open";
  }
}

TEST_F(SettingsMenuTest, HoldingRightHalfASecondTakesTheMusicFromHalfToFullAndNoFurther)
{
  Audio().SetBusVolume(MusicBus, 0.5f);
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  Tap(SDL_SCANCODE_UP);
  Tap(SDL_SCANCODE_UP);
  ASSERT_EQ(page->row, SettingsMenu::MusicRow);
  Key(SDL_SCANCODE_RIGHT, true);
  // Fifteen steps add 0.25, so a step is worth 1/60 and thirty steps take 0.5 to 1.
  Step(15);
  EXPECT_NEAR(Audio().GetBusVolume(MusicBus), 0.75f, 1e-4f);
  Step(15);
  EXPECT_NEAR(Audio().GetBusVolume(MusicBus), 1.0f, 1e-4f);
  // Thirty more steps would reach 1.5 without a limit; the exact comparison shows the volume held
  // at 1.
  Step(30);
  EXPECT_EQ(Audio().GetBusVolume(MusicBus), 1.0f);
  EXPECT_EQ(page->musicKnob->position, glm::vec3(22.0f, 3.3333333f, 1.0f));
  EXPECT_FALSE(SettingsFileExists());
  Key(SDL_SCANCODE_RIGHT, false);
  Step(1);
  EXPECT_EQ(SettingsFile::Read(SettingsPath()).musicVolume, 1.0f);
}

// The main menu answers the first pad, so the page it opens must too.
TEST_F(SettingsMenuTest, TheFirstPadChoosesRowsSlidesVolumesSwitchesFullScreenAndGoesBack)
{
  const std::vector<SDL_Joystick*> seats = PlugInPads(1);
  ASSERT_EQ(seats.size(), 1u) << SDL_GetError();
  SDL_Joystick* pad = seats[0];
  auto hat = [this, pad](Uint8 direction, int frames) {
    ASSERT_TRUE(VirtualPads::PushDpad(pad, direction));
    Step(frames);
    VirtualPads::PushDpad(pad, SDL_HAT_CENTERED);
    Step(1);
  };
  Audio().SetBusVolume(MusicBus, 0.5f);
  ASSERT_NO_FATAL_FAILURE(OpenSettings());

  hat(SDL_HAT_UP, 1);
  hat(SDL_HAT_UP, 1);
  EXPECT_EQ(page->row, SettingsMenu::MusicRow) << "the hat steps up a row a push";
  hat(SDL_HAT_RIGHT, 15);
  EXPECT_NEAR(Audio().GetBusVolume(MusicBus), 0.75f, 1e-4f) << "held right a quarter of a second";
  ASSERT_TRUE(VirtualPads::Tilt(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN));
  Step(30);
  VirtualPads::Tilt(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
  Step(1);
  EXPECT_NEAR(Audio().GetBusVolume(MusicBus), 0.25f, 1e-4f) << "the stick held left half a second";
  EXPECT_NEAR(SettingsFile::Read(SettingsPath()).musicVolume, 0.25f, 1e-4f) << "kept once let go";

  VirtualPads::Tilt(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
  Step(1);
  VirtualPads::Tilt(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
  Step(1);
  hat(SDL_HAT_UP, 1);
  ASSERT_EQ(page->row, SettingsMenu::FullscreenRow) << "the stick steps up too";
  ASSERT_TRUE(EngineGlobals::fullscreen);
  PressPadButton(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(EngineGlobals::fullscreen) << "the first button switches full screen";

  hat(SDL_HAT_DOWN, 1);
  ASSERT_EQ(page->row, SettingsMenu::MasterRow);
  PressPadButton(pad, SDL_CONTROLLER_BUTTON_B);
  ASSERT_NO_FATAL_FAILURE(ExpectBackOnTheMenu()) << "the second button goes back from any row";
}

TEST_F(SettingsMenuTest, MasterVolumeAtZeroSilencesTheMusicAndTheMenuSounds)
{
  constexpr std::size_t Buffer = 1024;
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  OutputCapture capture;
  Audio().PlayEvent("event:/Music/Ambience");
  Step(1);
  const auto before = capture.Record(8 * Buffer);
  ASSERT_EQ(before.left.size(), 8 * Buffer);
  // Without this check the silence measured at the end could come from music that never played.
  ASSERT_GT(Rms(before.left, 2 * Buffer, 8 * Buffer), 0.001f) << "the music is heard at first";

  for (int row = 0; row < 3; ++row)
    Tap(SDL_SCANCODE_UP);
  ASSERT_EQ(page->row, SettingsMenu::MasterRow);
  Key(SDL_SCANCODE_LEFT, true);
  // At 1/60 a step, as the music volume moves, the full range takes 60 steps; 70 leave a margin to
  // reach exactly 0.
  Step(70);
  Key(SDL_SCANCODE_LEFT, false);
  Step(1);
  EXPECT_EQ(Audio().GetMasterVolume(), 0.0f);
  EXPECT_EQ(page->masterKnob->position.x, -6.0f);
  capture.Record(4 * Buffer); // the volume's short glide down
  const auto heard = capture.Record(8 * Buffer, [this] {
    Tap(SDL_SCANCODE_DOWN); // a new row: the hover sound
  });
  ASSERT_EQ(heard.left.size(), 8 * Buffer);
  EXPECT_EQ(Peak(heard.left), 0.0f);
  EXPECT_EQ(Peak(heard.right), 0.0f);
  Audio().StopEvent("event:/Music/Ambience", true);
}

// A settings file from an earlier run, found at start-up.
class SettingsRestoreTest : public SettingsMenuTest
{
protected:
  void BeforeStartUp() override { SettingsFile::Write(SettingsPath(), PlayerSettings{0.3f, 0.4f, 0.6f, false}); }
};

TEST_F(SettingsRestoreTest, TheGameStartsWithTheSettingsOfTheLastRun)
{
  // The three volumes differ, so a value restored to the wrong bus would show.
  EXPECT_FLOAT_EQ(Audio().GetMasterVolume(), 0.3f);
  EXPECT_FLOAT_EQ(Audio().GetBusVolume(MusicBus), 0.4f);
  EXPECT_FLOAT_EQ(Audio().GetBusVolume(EffectsBus), 0.6f);
  EXPECT_FALSE(EngineGlobals::fullscreen);
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  EXPECT_NEAR(page->masterKnob->position.x, 28.0f * 0.3f - 6.0f, 1e-5f);
  EXPECT_NEAR(page->musicKnob->position.x, 28.0f * 0.4f - 6.0f, 1e-5f);
  EXPECT_NEAR(page->effectsKnob->position.x, 28.0f * 0.6f - 6.0f, 1e-5f);
}

// No sound device opens, and the game plays on silent; the volumes chosen on a run with sound are still the
// player's. Read back from the silent audio as full, any change on the page (here the window mode) wrote
// them over with 1.
class SettingsWithoutSoundTest : public SettingsRestoreTest
{
protected:
  void BeforeStartUp() override
  {
    SettingsRestoreTest::BeforeStartUp();
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"))
      previousDriver = driver;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  }

  void TearDown() override
  {
    SettingsRestoreTest::TearDown();
    if (previousDriver.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
  }

  std::string previousDriver;
};

TEST_F(SettingsWithoutSoundTest, ChangingTheWindowModeKeepsTheVolumesOfTheLastRunWithSound)
{
  ASSERT_FALSE(Audio().IsOn());
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  EXPECT_NEAR(page->musicKnob->position.x, 28.0f * 0.4f - 6.0f, 1e-5f) << "the page shows the music as chosen";
  PointAt({LabelX, LabelY(SettingsMenu::FullscreenRow)});
  Step(1);
  Click();
  ASSERT_TRUE(EngineGlobals::fullscreen);
  const PlayerSettings kept = SettingsFile::Read(SettingsPath());
  EXPECT_TRUE(kept.fullscreen);
  EXPECT_FLOAT_EQ(kept.masterVolume, 0.3f);
  EXPECT_FLOAT_EQ(kept.musicVolume, 0.4f);
  EXPECT_FLOAT_EQ(kept.effectsVolume, 0.6f);
}
