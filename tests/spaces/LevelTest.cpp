/*
 * Runs whole levels from JSON fixtures through loading, updating and unloading, and checks the
 * tile maps, objects, printed reports and global flags they leave. Tests that need only the loaded
 * content build a Level on the stack; tests that need a camera, a renderer or a space stack push
 * it through SpaceManager. Faults in the data show up as printed text, so output is captured
 * around each load and searched. Archetypes, keys, game flags and the audio pointer are global, so
 * the fixture or the test itself puts them back before the next test runs.
 */
#include "audio/AudioTestSupport.h"
#include "core/EngineGlobals.h"
#include "core/InputManager.h"
#include "gameplay/GameFlags.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderWater.h"
#include "graphics/TileMap.h"
#include "graphics/TileNumber.h"
#include "menus/MenuPause.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "spaces/Level.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"
#include "spaces/Transition.h"
#include "support/CaptureStdout.h"
#include "support/CaseNames.h"
#include "support/GLContextFixture.h"
#include "support/VirtualPads.h"

#include <algorithm>
#include <filesystem>

namespace
{
const std::string Levels = std::string(HULLRUN_FIXTURES) + "/levels/";
const std::string ArchetypeFolder = std::string(HULLRUN_FIXTURES) + "/archetypes/valid/";

// Leaves out objects that are no longer alive, so the size of the result is the number of live
// objects of that name. The pointers still belong to the manager: look at them before Unload
// empties it.
std::vector<Object*> Named(const ObjectManager& objects, const std::string& name)
{
  std::vector<Object*> found;
  for (Object* object : objects.Objects())
    if (object->alive && object->name == name)
      found.push_back(object);
  return found;
}

// Keys are set the way the input manager's event handling leaves them; every test releases them again.
void SetKey(int scancode, bool down)
{
  InputManager* input = InputManager::GetInstance();
  // Writes the state directly, so no SDL event has to be pumped. A release also clears the latch,
  // which makes the next press of the same key count as a new one.
  input->keys[scancode] = down;
  if (!down)
    input->keyLatch[scancode] = false;
}

// The input manager is a singleton, so a key left down would reach the next test. A test that sets
// a further key must add it to this list.
void ReleaseKeys()
{
  for (int key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_LCTRL, SDL_SCANCODE_I, SDL_SCANCODE_L})
    SetKey(key, false);
}
}

// Gives each test a GL context and a fresh set of fixture archetypes. Archetypes are held
// globally, so they are cleared on both sides of a test: before, to drop what others loaded, and
// after, to leave nothing behind.
class LevelTest : public GLContextFixture
{
protected:
  void SetUp() override
  {
    GLContextFixture::SetUp();
    ClearArchetypes();
    CaptureStdout quiet;
    LoadArchetypes(ArchetypeFolder);
  }

  void TearDown() override
  {
    // Undoes SetUp in reverse, with the base fixture last, as it was set up first.
    ReleaseKeys();
    ClearArchetypes();
    GLContextFixture::TearDown();
  }

  // A level pushed as the game does: made by the factory, placed in its own space, loaded.
  Level& PushLevel(const std::string& path)
  {
    CaptureStdout capture;
    // The view is 30 units high; the water test computes its expected world sizes from this
    // number.
    const SpaceID id = SpaceManager::PushBack(path, 30.0f);
    log = capture.Text();
    Space* space = SpaceManager::Find(id);
    // An ASSERT_ macro returns without a value, so it cannot be used in a method that returns a
    // reference.
    EXPECT_NE(space, nullptr);
    // The cast holds because pushing a path, rather than a state type, makes a Level. The
    // reference is good only while the space keeps that state; SpaceManager::Clear ends it.
    return *static_cast<Level*>(space->state);
  }

  // What the latest PushLevel printed. The capture inside PushLevel takes that text, so a capture
  // in the calling test does not see it.
  std::string log;
};

// The parameter is a fixture's file name. Both fixtures describe the same level in different
// forms, so one set of expectations must hold for each.
class LevelFormTest : public LevelTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(LevelFormTest, TileLayersArchetypesAndInlineObjectsLoad)
{
  // This level is in no space, so it must load and unload without a renderer to join.
  Level level(Levels + GetParam());
  CaptureStdout capture;
  level.Load();
  const std::string text = capture.Text();
  // Reports about the file's content begin with "Level file", so their absence means that the
  // loader found nothing to complain about.
  EXPECT_EQ(text.find("Level file"), std::string::npos) << text;

  // The "Archetypes" entry at (64, 32) with "tilewidth" 32 and "TileScale" 2.
  EXPECT_NE(text.find("Position: 4, -2\nMaking object from archetype: crate\n"), std::string::npos) << text;
  const std::vector<Object*> crates = Named(level.objects, "crate");
  ASSERT_EQ(crates.size(), 1u);
  // Worked through: 64 / 32 * 2 = 4 across and 32 / 32 * 2 = 2 down, which turns negative because
  // y grows upwards in the world.
  EXPECT_EQ(crates[0]->transform.position, glm::vec3(4.0f, -2.0f, 0.0f));

  // Two tile layers, in order; only "Tilemap" is solid; 10 tiles over 4 columns make 3 rows.
  ASSERT_EQ(level.tileMaps.size(), 2u);
  EXPECT_TRUE(level.tileMaps[0]->collides);
  EXPECT_FALSE(level.tileMaps[1]->collides);
  for (TileMap* map : level.tileMaps)
  {
    EXPECT_EQ(map->tilesetRows, 3u);
    EXPECT_EQ(map->tilesetColumns, 4u);
    // Checked apart from the grid, since 3 rows of 4 columns would give 12: the last row is only
    // partly filled.
    EXPECT_EQ(map->tileCount, 10u);
    EXPECT_EQ(map->tileSize, 2.0f);
    EXPECT_NE(map->sprite, nullptr);
  }
  EXPECT_EQ(level.tileMaps[0]->rows,
            (std::vector<std::vector<int>>{{1, 0, 2, 3}, {4, 0, 5, 6}, {0, 7, 0, 10}}));
  // The same cell reads plain 2 in rows: the flip is split off from the tile number and kept in
  // flips under the same row and column.
  EXPECT_EQ(level.tileMaps[0]->flips[0][2], TileNumber::FlipHorizontal);
  EXPECT_EQ(Named(level.objects, "Tile").size(), 2u);

  // Two layers that are not tile layers ("Archetypes", "Markers"), yet the inline objects belong to the map:
  // they are made once.
  const std::vector<Object*> lighthouses = Named(level.objects, "lighthouse");
  ASSERT_EQ(lighthouses.size(), 1u);
  for (Object* lighthouse : lighthouses)
  {
    EXPECT_EQ(lighthouse->transform.position, glm::vec3(5.0f, -6.0f, 0.5f));
    EXPECT_EQ(lighthouse->transform.scale, glm::vec3(1.0f, 1.0f, 0.0f));
  }
  // Unload must empty both lists itself; the level object is still in scope when they are checked.
  level.Unload();
  EXPECT_TRUE(level.tileMaps.empty());
  EXPECT_TRUE(level.objects.Objects().empty());
}

INSTANTIATE_TEST_SUITE_P(EditorForms, LevelFormTest, testing::Values("older_form.json", "current_form.json"),
  CaseNames());

// Covers two grades of fault. A missing dependency, an unknown component, a wrong Transform value
// or a description that is no object costs the whole object, while a bad "mass" costs only that
// value, which falls back to its default.
TEST_F(LevelTest, FailingInlineObjectsAreReportedByNameAndTheRestIsMade)
{
  const std::string path = Levels + "inline_faults.json";
  Level level(path);
  CaptureStdout capture;
  level.Load();
  const std::string text = capture.Text();
  const std::string prefix = "Level file " + path + ": object ";
  // Each text is searched for on its own, so the order of the reports does not matter, and a
  // failure shows the one that is missing beside the full output.
  for (const std::string& fault :
       {prefix + "\"floating\" of \"Objects\" lacks the component \"Physics\" that another of its components needs; "
                 "it is not made",
        prefix + "\"warped\" of \"Objects\": \"Warp\" is not a known component; it is not made",
        prefix + "\"tall\" of \"Objects\": the \"Transform\" value \"scaleX\" must be a number; it is not made",
        prefix + "\"\" of \"Objects\": the description is not a JSON object; it is not made",
        prefix + "\"slow\" of \"Objects\": the component \"Physics\": \"mass\" is not a number; the default is used\n"})
    EXPECT_NE(text.find(fault), std::string::npos) << fault << "\n" << text;
  // Said once, beside the file: the object is still made, and making it does not say it again.
  EXPECT_EQ(text.find("Component Physics:"), std::string::npos) << text;
  EXPECT_EQ(Named(level.objects, "slow").size(), 1u);
  EXPECT_TRUE(Named(level.objects, "floating").empty());
  EXPECT_TRUE(Named(level.objects, "warped").empty());
  EXPECT_TRUE(Named(level.objects, "tall").empty());
  // A sound object among the faulty ones shows that a refused object does not end the loading of
  // the others.
  const std::vector<Object*> kept = Named(level.objects, "kept");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->transform.position, glm::vec3(2.0f, 3.0f, 1.0f));
  EXPECT_EQ(Named(level.objects, "crate").size(), 1u);
  level.Unload();
}

// A file that cannot be parsed leaves nothing half made: the failure is printed, and both lists
// stay empty.
TEST_F(LevelTest, UnreadableLevelStaysEmpty)
{
  Level level(Levels + "truncated.json");
  CaptureStdout capture;
  level.Load();
  EXPECT_NE(capture.Text().find("parsing failed"), std::string::npos);
  EXPECT_TRUE(level.tileMaps.empty());
  EXPECT_TRUE(level.objects.Objects().empty());
}

// Every level fixture, the malformed ones above all, goes through the whole level state: faults are
// reported (their texts are LevelFileTest's), never thrown, and every tile map made can be drawn.
TEST_F(LevelTest, EveryFixtureLoadsWhatItCanWithoutThrowing)
{
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(Levels))
    if (entry.path().extension() == ".json")
      files.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order; sorting makes each run load the files in the same
  // sequence.
  std::sort(files.begin(), files.end());
  // Added by hand, because a file that does not exist cannot come from the directory listing.
  files.push_back("absent.json");
  // Guards against a wrong or emptied folder, where the loop would check next to nothing and still
  // pass.
  ASSERT_GT(files.size(), 30u);
  for (const std::string& file : files)
  {
    SCOPED_TRACE(file);
    Level level(Levels + file);
    CaptureStdout quiet;
    EXPECT_NO_THROW(level.Load());
    // A fixture's own tileset picture always loads (image_as_given names the game's, whose grid it does
    // not describe).
    for (TileMap* map : level.tileMaps)
    {
      // A search from the back limited to position 0 can match only at the start, so this asks
      // whether the picture's path begins with the fixture folder.
      if (map->imagePath.rfind(Levels, 0) == 0)
      {
        EXPECT_NE(map->sprite, nullptr) << map->imagePath;
      }
    }
    EXPECT_NO_THROW(level.Unload());
  }
}

TEST_F(LevelTest, MissingArchetypeIsLoggedAndLoadingGoesOn)
{
  // Drops the archetypes that SetUp loaded, so the level's "crate" entry has nothing to be made
  // from.
  ClearArchetypes();
  Level level(Levels + "older_form.json");
  CaptureStdout capture;
  level.Load();
  EXPECT_NE(capture.Text().find("Error - archetype: cratenot found\n"), std::string::npos);
  EXPECT_EQ(level.tileMaps.size(), 2u);
  EXPECT_EQ(Named(level.objects, "lighthouse").size(), 1u) << "inline objects are made once per level";
  level.Unload();
}

TEST_F(LevelTest, TileMapsJoinTheRendererAfterLoadingAndLeaveOnUnload)
{
  Level& level = PushLevel(Levels + "current_form.json");
  Space* space = SpaceManager::Find(level.space);
  ASSERT_NE(space, nullptr);
  // Compares the pointers in order: the renderer must hold the level's own maps, in layer order,
  // not merely as many.
  EXPECT_EQ(space->renderer.tileMaps, level.tileMaps);
  EXPECT_EQ(space->renderer.tileMaps.size(), 2u);
  space->renderer.Draw(space->camera.matrix);
  // OpenGL keeps an error until it is asked for, so one check after the draw covers the calls made
  // in it.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Called while the space still stands, so the renderer's list must be emptied by the unload and
  // not by the end of the space.
  level.Unload();
  EXPECT_TRUE(space->renderer.tileMaps.empty());
  EXPECT_TRUE(level.tileMaps.empty());
}

// One way of naming a level file, with the values that both flags must have after it has loaded.
struct FirstLevelCase
{
  const char* name;
  std::string path;
  bool dialoguePending;
  bool alternateSong;
};

// GoogleTest finds this by argument-dependent lookup and prints the path for a failing case;
// without it the parameter would appear as raw bytes.
void PrintTo(const FirstLevelCase& c, std::ostream* out)
{
  *out << c.path;
}

class LevelFlagsTest : public LevelTest, public testing::WithParamInterface<FirstLevelCase>
{
};

// The first level however its path was given: the command line gives it absolute, from the source tree.
TEST_P(LevelFlagsTest, OnlyTheFirstLevelQueuesTheDialogueAndResetsTheSong)
{
  // Both flags start opposite to what the first level sets, so either change is visible: the first
  // level turns false, true into true, false, and any other level must leave false, true as it
  // was.
  GameFlags::dialoguePending = false;
  GameFlags::alternateSong = true;
  Level level(GetParam().path);
  CaptureStdout capture;
  level.Load();
  EXPECT_EQ(GameFlags::dialoguePending, GetParam().dialoguePending);
  EXPECT_EQ(GameFlags::alternateSong, GetParam().alternateSong);
  level.Unload();
  // The flags are global and outlive the level, so they are put back for the tests that follow.
  GameFlags::dialoguePending = false;
  GameFlags::alternateSong = false;
}

// The second path holds a "../" and so differs as text from FirstLevelPath, yet must count as the
// first level. The third shows that a matching file name in another folder is not enough.
INSTANTIATE_TEST_SUITE_P(
  Paths, LevelFlagsTest,
  testing::Values(FirstLevelCase{"FirstLevel", Level::FirstLevelPath, true, false},
                  FirstLevelCase{"FirstLevelFromTheSourceTree",
                                 std::string(HULLRUN_TESTS_ROOT) + "../" + Level::FirstLevelPath, true, false},
                  FirstLevelCase{"ALevelOfTheSameNameElsewhere", Levels + "Level1.lvl", false, true},
                  FirstLevelCase{"LaterLevel", Levels + "older_form.json", false, true}),
  CaseNames());

TEST_F(LevelTest, EscapePausesEverySpaceAndPushesThePauseMenu)
{
  Level& level = PushLevel(Levels + "older_form.json");
  SetKey(SDL_SCANCODE_ESCAPE, true);
  // Update is called on the state, not through its space, so the pause set here does not hold back
  // the second call below. That call must itself refrain from opening another menu.
  EXPECT_TRUE(level.Update());
  ASSERT_EQ(SpaceManager::Spaces().size(), 2u);
  EXPECT_TRUE(SpaceManager::Spaces().front()->paused);
  EXPECT_EQ(SpaceManager::Spaces().back()->state->type, MenuPauseState);
  EXPECT_TRUE(StateFactory::StateExists(MenuPauseState));
  // Held down, the key does not open a second menu.
  EXPECT_TRUE(level.Update());
  EXPECT_EQ(SpaceManager::Spaces().size(), 2u);
}

// Escape quietens the level's music through its "Pause" parameter as it opens the pause menu.
TEST_F(LevelTest, EscapeSetsTheMusicsPauseParameter)
{
  ScratchDirectory scratch;
  WriteStandardSounds();
  WriteText("Resources/audio/AudioConfig.txt", "Music.bank\n");
  // The curve maps "Pause" 0 to full volume and 1 to silence, so the parameter's value can be
  // heard in the recorded samples. The layer loops, so silence cannot come from the sound having
  // ended.
  WriteText("Resources/audio/Music.bank",
            R"({"events": {"event:/Music/Theme": {"bus": "bus:/Music", "parameters": {"Pause": 0},
                "layers": [{"file": "both.wav", "loop": true,
                            "curves": [{"parameter": "Pause", "points": [[0, 1], [1, 0]]}]}]}}})");
  WriteText("Resources/audio/LevelMusic.txt", R"({"LevelOne": "event:/Music/Theme"})");
  // A pause menu that has a row to resume by (one that makes no menu would not stay open).
  std::filesystem::create_directories("Resources/levels");
  WriteText(MenuPause::LayoutPath,
            R"({"Objects": [{"Name": "menu", "MenuSystem": {"CursorPos": [0, 0], "Offset": [0, -3],
                                                            "MenuOptions": ["ResumeGame"]}}]})");
  AudioSystem audio;
  {
    CaptureStdout quiet;
    audio.LoadAudioConfig();
  }
  ASSERT_TRUE(audio.IsOn()) << "the tests need SDL's dummy sound driver";
  // From the swap to the line that restores it, only EXPECT_ checks are used: a failing ASSERT_
  // would return early and leave the global pointing at a local object that is gone.
  AudioSystem* const saved = EngineGlobals::audioSystem;
  EngineGlobals::audioSystem = &audio;
  audio.PlayEvent("event:/Music/Theme");
  audio.Update();
  Level& level = PushLevel(Levels + "older_form.json");
  OutputCapture capture;
  // Only the second half of the recording is averaged, so samples from the moment just after a
  // change do not count. The recording after Escape is treated the same way.
  EXPECT_NEAR(Mean(capture.Record(2048).left, 1024, 2048), 0.5f, 1e-3f) << "the music plays";

  SetKey(SDL_SCANCODE_ESCAPE, true);
  level.Update();
  // The level only sets the parameter; the audio system gets its own update before the result is
  // recorded.
  audio.Update();
  EXPECT_EQ(SpaceManager::Spaces().back()->state->type, MenuPauseState);
  EXPECT_NEAR(Mean(capture.Record(4096).left, 2048, 4096), 0.0f, 1e-3f) << "the music is paused";
  EngineGlobals::audioSystem = saved;
}

// Start (button 7) on either pad opens the pause menu; the music is Escape's alone to pause.
TEST_F(LevelTest, EitherPadsStartButtonPausesTheLevel)
{
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  InputManager* input = InputManager::GetInstance();
  for (int pad = 0; pad < 2; ++pad)
    ASSERT_GE(VirtualPads::AttachUnmapped(), 0) << SDL_GetError();
  {
    CaptureStdout quiet;
    // Must follow the attaching of both virtual pads, since it fills instanceIds from the
    // joysticks present at that time.
    input->SetUpJoysticks();
  }
  ASSERT_EQ(input->instanceIds.size(), 2u);
  const auto button = [&](int pad, Uint8 number, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    // SDL's button events carry a joystick's instance id, not its index, so the pad number is
    // translated through the manager's list.
    event.jbutton.which = input->instanceIds.at(static_cast<std::size_t>(pad));
    event.jbutton.button = number;
    input->HandleEvent(event);
  };
  struct Case
  {
    int pad;
    Uint8 button;
    bool pauses;
  };
  // The two cases with other buttons show that the button's number decides, not just any press on
  // a pad.
  for (const Case& c : {Case{0, 7, true}, Case{1, 7, true}, Case{0, 6, false}, Case{1, 0, false}})
  {
    SCOPED_TRACE("pad " + std::to_string(c.pad) + ", button " + std::to_string(c.button));
    Level& level = PushLevel(Levels + "older_form.json");
    button(c.pad, c.button, true);
    EXPECT_TRUE(level.Update());
    // Releases the button before the case ends, so that the next case does not start with it held.
    button(c.pad, c.button, false);
    EXPECT_EQ(StateFactory::StateExists(MenuPauseState), c.pauses);
    EXPECT_EQ(SpaceManager::Spaces().front()->paused, c.pauses);
    // Ends the level, so the reference above must not be used after this. Together with the reset
    // of the factory's record below, it lets the next case start with no pause menu known.
    SpaceManager::Clear();
    StateFactory::ResetExists();
  }
  input->CloseJoysticks();
  // Indexes close up after a detach, so index 0 names the next pad each time.
  while (SDL_NumJoysticks() > 0)
    SDL_JoystickDetachVirtual(0);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A key that acts together with Left Ctrl, and the state its transition must lead to.
struct CheatCase
{
  int key;
  StateType target;
};

class LevelCheatTest : public LevelTest, public testing::WithParamInterface<CheatCase>
{
};

TEST_P(LevelCheatTest, ControlShortcutStartsOneTransition)
{
  Level& level = PushLevel(Levels + "older_form.json");
  SetKey(GetParam().key, true);
  level.Update();
  EXPECT_EQ(SpaceManager::Spaces().size(), 1u) << "without Left Ctrl nothing happens";
  EXPECT_FALSE(level.cheatTransitionStarted);
  // Also clears the latch, so the press with Ctrl below is a new one.
  SetKey(GetParam().key, false);

  SetKey(SDL_SCANCODE_LCTRL, true);
  SetKey(GetParam().key, true);
  level.Update();
  ASSERT_EQ(SpaceManager::Spaces().size(), 2u);
  EXPECT_TRUE(level.cheatTransitionStarted);
  auto* transition = dynamic_cast<Transition*>(SpaceManager::Spaces().back()->state);
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->target, GetParam().target);
  EXPECT_EQ(transition->fadeTime, 1.0f);
  EXPECT_EQ(transition->holdTime, 3.5f);
  // The target is a screen and not a level, so no level path goes with it.
  EXPECT_TRUE(transition->targetLevel.empty());

  // Pressed afresh, so a latched key cannot be what prevents a second transition; the level's own
  // cheatTransitionStarted has to.
  SetKey(GetParam().key, false);
  SetKey(GetParam().key, true);
  level.Update();
  EXPECT_EQ(SpaceManager::Spaces().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Keys, LevelCheatTest,
                         testing::Values(CheatCase{SDL_SCANCODE_I, EndCreditsScreenState},
                                         CheatCase{SDL_SCANCODE_L, LoseScreenState}),
  [](const testing::TestParamInfo<CheatCase>& info) {
    return CaseName(std::string("Ctrl") + SDL_GetScancodeName(static_cast<SDL_Scancode>(info.param.key)));
  });

TEST_F(LevelTest, WaterUniformsFollowTheLevelCamera)
{
  ShaderWater* water = ShaderPool::waterShader;
  ASSERT_NE(water, nullptr);
  Level& level = PushLevel(Levels + "older_form.json");
  Space* space = SpaceManager::Find(level.space);
  // Moved after the push, so the values read back can only come from the update below.
  space->camera.position = glm::vec3(3.0f, -2.5f, 0.0f);
  level.Update();

  GLfloat peak[4], trough[4], worldSize[2], camera[2];
  // Reads the value stored in the program itself, which therefore need not be the one in use.
  glGetUniformfv(water->programId, water->peakColor, peak);
  glGetUniformfv(water->programId, water->troughColor, trough);
  glGetUniformfv(water->programId, water->worldSize, worldSize);
  glGetUniformfv(water->programId, water->cameraPosition, camera);
  EXPECT_EQ(std::vector<float>(peak, peak + 4), (std::vector<float>{0.0f, 0.5f, 1.0f, 1.0f}));
  EXPECT_EQ(std::vector<float>(trough, trough + 4), (std::vector<float>{0.0f, 0.3f, 0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(worldSize[0], 30.0f * EngineGlobals::aspectRatio);
  EXPECT_FLOAT_EQ(worldSize[1], 30.0f);
  EXPECT_EQ(camera[0], 3.0f);
  EXPECT_EQ(camera[1], -2.5f);

  // A 4:3 window shows the 16:9 width and more height, and so must the sea beneath it.
  const float drawnAspect = EngineGlobals::aspectRatio;
  EngineGlobals::aspectRatio = 4.0f / 3.0f;
  level.Update();
  // Put back before the checks, so the global is right again whatever they find.
  EngineGlobals::aspectRatio = drawnAspect;
  glGetUniformfv(water->programId, water->worldSize, worldSize);
  EXPECT_FLOAT_EQ(worldSize[0], 30.0f * 16.0f / 9.0f);
  // The width stays at 30 * 16 / 9 = 53.3, and 53.3 / (4 / 3) = 40 is the height that goes with
  // it.
  EXPECT_FLOAT_EQ(worldSize[1], 40.0f);
}

TEST_F(LevelTest, TheSampleFirstLevelLoadsCleanlyWithTheGameArchetypes)
{
  // Removes the fixture archetypes, so that the objects below can only come from the game's own
  // set, loaded from the default folder.
  ClearArchetypes();
  CaptureStdout capture;
  LoadArchetypes();
  Level& level = PushLevel(Level::FirstLevelPath);
  // The text is in two parts: the outer capture holds the archetype loading, and log holds what
  // PushLevel caught.
  const std::string text = capture.Text() + log;
  for (const char* fault : {"Level file", "Error - archetype", "parsing failed", "Archetype file", "Error Log",
                            "missing dependency"})
    EXPECT_EQ(text.find(fault), std::string::npos) << fault << "\n" << text;
  ASSERT_GE(level.tileMaps.size(), 2u);
  EXPECT_TRUE(level.tileMaps[0]->collides);
  EXPECT_EQ(level.tileMaps[0]->imagePath, "Resources/Visual/Environment/tileset.png");
  for (TileMap* map : level.tileMaps)
    EXPECT_NE(map->sprite, nullptr);
  for (const char* archetype : {"buoy", "woodWall", "turret", "music"})
    EXPECT_FALSE(Named(level.objects, archetype).empty()) << archetype;
  for (const char* archetype : {"buoy", "woodWall"})
  {
    const std::vector<Object*> found = Named(level.objects, archetype);
    ASSERT_FALSE(found.empty()) << archetype;
    // Being made is not enough for these two: their pictures must have loaded as well.
    EXPECT_NE(found.front()->GetSprite(), nullptr) << archetype;
  }
  EXPECT_NE(MakeObject(level.objects, "loading"), nullptr);
}
