/*
 * Loads menu layouts, both from fixture files and through the game's own menus, and checks the
 * objects made, their positions and the text printed about faults. Most tests load into a blank
 * space, so whatever live objects are found there came from the layout. The others build a real
 * menu and look at what the player would meet: rows, labels, pointer and sounds. Loops that build
 * a new space for each case clear the old spaces and the factory's record of existing states
 * first.
 */
#include "menus/MenuFixture.h"

#include "audio/SoundEmitter.h"
#include "graphics/Texture.h"
#include "graphics/TextureSprite.h"
#include "menus/MenuCursor.h"
#include "menus/MenuLayout.h"
#include "menus/MenuMain.h"
#include "menus/MenuPause.h"

namespace
{
std::string Fixture(const std::string& name)
{
  return std::string(HULLRUN_FIXTURES) + "/menus/" + name;
}

// Keeps the container's order and skips objects no longer alive, so one comparison checks which
// objects were made and in what order.
std::vector<std::string> Names(const ObjectManager& objects)
{
  std::vector<std::string> names;
  for (const Object* object : objects.Objects())
    if (object->alive)
      names.push_back(object->name);
  return names;
}
}

class MenuLayoutTest : public MenuFixture
{
protected:
  // A blank space on top to load layouts into.
  ObjectManager& BlankSpace()
  {
    // The state type is made blank before the push, because the push builds the state: its objects
    // are used straight afterwards.
    MakeBlank(MenuPauseState);
    level = SpaceManager::PushBack(MenuPauseState, CameraHeight);
    return LevelSpace()->state->objects;
  }
};

TEST_F(MenuLayoutTest, ListsGivenAsObjectsAreReadInMemberNameOrderAndPlaced)
{
  ObjectManager& objects = BlankSpace();
  LoadMenuLayout(objects, Fixture("named_entries.lvl"));
  // "panel" stands last although it sorts before "title", so the order expected here is not a
  // plain sort of the four names.
  EXPECT_EQ(Names(objects), (std::vector<std::string>{"confirmation", "menuArrow", "title", "panel"}));
  EXPECT_EQ(Find("confirmation")->transform.position, glm::vec3(0.0f)) << "fewer than three numbers: the origin";
  EXPECT_EQ(Find("menuArrow")->transform.position, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(Find("panel")->transform.position, glm::vec3(0.5f, -1.45f, -2.0f));
  EXPECT_EQ(Find("title")->transform.scale, glm::vec3(2.0f, 3.0f, 0.0f));
}

TEST_F(MenuLayoutTest, AnEntryThatCanNotBeMadeIsNamedWithTheFileAndLeftOut)
{
  ObjectManager& objects = BlankSpace();
  const std::string path = Fixture("faulty_entries.lvl");
  CaptureStdout output;
  LoadMenuLayout(objects, path);
  EXPECT_EQ(Names(objects), (std::vector<std::string>{"menuArrow", "kept"}));
  // Three entries fail and each gets its own message with the file's path, while the two sound
  // entries still become objects.
  EXPECT_EQ(Occurrences(output.Text(), "Menu layout " + path + ": "), 3u) << output.Text();
  EXPECT_NE(output.Text().find("\"NoSuchComponent\" is not a known component"), std::string::npos);
  EXPECT_EQ(Find("kept")->transform.position, glm::vec3(2.0f, 0.0f, 0.0f));
}

TEST_F(MenuLayoutTest, AFileThatCanNotBeReadLeavesTheMenuEmptyAndSaysWhy)
{
  const std::pair<const char*, const char*> cases[] = {
    {"unfinished.lvl", "parsing failed"},
    {"no_such_file.lvl", "Could not open the file"},
    {"root_array.lvl", "the file is not a JSON object"},
  };
  // One space serves all three files: a failed load must add nothing, so the next case starts
  // empty again.
  ObjectManager& objects = BlankSpace();
  for (const auto& [file, fault] : cases)
  {
    SCOPED_TRACE(file);
    CaptureStdout output;
    LoadMenuLayout(objects, Fixture(file));
    EXPECT_TRUE(Names(objects).empty());
    EXPECT_NE(output.Text().find(fault), std::string::npos) << output.Text();
    EXPECT_NE(output.Text().find(Fixture(file)), std::string::npos);
  }
}

TEST_F(MenuLayoutTest, AMenuWithoutOptionsIsOneErrorNamingTheFileAndTakesNoInput)
{
  for (const char* file : {"no_options.lvl", "empty_options.lvl"})
  {
    SCOPED_TRACE(file);
    // The round before left its space open. Without this clearing the count of one space at the
    // end would not hold in the second round.
    SpaceManager::Clear();
    StateFactory::ResetExists();
    ObjectManager& objects = BlankSpace();
    CaptureStdout output;
    LoadMenuLayout(objects, Fixture(file));
    // The header is counted apart from the message below, so a second error with other words would
    // fail the test too.
    EXPECT_EQ(Occurrences(output.Text(), "---- Error Log ----"), 1u);
    EXPECT_EQ(
      Occurrences(output.Text(), "The menu of " + Fixture(file) + " has no \"MenuOptions\"; it takes no input."), 1u);
    // Tries pointer, keys and click in turn. No question asked, row 0 still selected and one space
    // left show that none of them chose, moved, opened or closed anything.
    PointAt({0.0f, 1.5f});
    Step(1);
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_DOWN, SDL_SCANCODE_UP, SDL_SCANCODE_RETURN})
      Tap(key);
    Click();
    EXPECT_FALSE(Menu()->confirming);
    EXPECT_EQ(Menu()->selected, 0);
    EXPECT_EQ(SpaceCount(), 1u);
  }
}

// Built from a layout that makes no menu (a file cut short, a menu without rows), the pause menu could never
// be left: the level waited under it for good, deaf to every key. It stays shut instead, and says why.
TEST_F(MenuLayoutTest, APauseMenuWhoseLayoutMakesNoMenuLeavesTheLevelPlaying)
{
  for (const char* file : {"unfinished.lvl", "no_options.lvl"})
  {
    SCOPED_TRACE(file);
    SpaceManager::Clear();
    StateFactory::ResetExists();
    const std::string layout = Fixture(file);
    // The maker runs later, when Escape opens the pause menu, so it holds its own copy of the
    // path. The path is set before the state is handed over.
    ReplaceMaker(MenuPauseState, [layout]() -> State* {
      auto* pause = new MenuPause;
      pause->layoutPath = layout;
      return pause;
    });
    OpenLevel("scenario/boat_range.json");
    // Capturing starts once the level is open, so the message counted below comes from the attempt
    // to pause.
    CaptureStdout output;
    Tap(SDL_SCANCODE_ESCAPE);
    Step(2);
    EXPECT_FALSE(StateFactory::StateExists(MenuPauseState));
    EXPECT_FALSE(LevelSpace()->paused);
    EXPECT_EQ(Occurrences(output.Text(), "The pause menu of " + layout + " can not be shown; the game plays on\n"), 1u)
      << output.Text();
  }
}

// The options are in row order. Each name also leads to its label object: "Quit" belongs to
// "QuitLabel".
struct LayoutCase
{
  StateType type;
  std::vector<std::string> options;
};

// The labels are pictures the layout places; they must stand on their rows inside the hover band, or
// the mouse chooses one option while the player points at another.
TEST_F(MenuLayoutTest, TheGamesMenusPutEachLabelInsideItsRowsHoverBand)
{
  const LayoutCase layouts[] = {
    {MenuMainState, {"StartGame", "Controls", "Settings", "Credits", "Quit"}},
    {MenuPauseState, {"ResumeGame", "Restart", "Settings", "Controls", "MainMenu"}},
  };
  for (const LayoutCase& layout : layouts)
  {
    SCOPED_TRACE(layout.options.front());
    SpaceManager::Clear();
    StateFactory::ResetExists();
    level = SpaceManager::PushBack(layout.type, CameraHeight);
    const MenuSystem* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->options, layout.options);
    for (std::size_t row = 0; row < layout.options.size(); ++row)
    {
      const std::string name = layout.options[row] + "Label";
      SCOPED_TRACE(name);
      Object* label = Find(name);
      ASSERT_NE(label, nullptr);
      // The cast gives null for any other kind of sprite, and the width below needs the texture's
      // aspect ratio.
      const auto* sprite = dynamic_cast<const TextureSprite*>(label->GetSprite());
      ASSERT_NE(sprite, nullptr);
      ASSERT_NE(sprite->texture, nullptr);
      const glm::vec3 centre = label->transform.position;
      // The picture is scale.x times the aspect ratio wide. With scale 2, ratio 3 and centre -5 it
      // spans -8 to -2, and the points tried are -7.99 and -2.01.
      const float halfWidth = label->transform.scale.x * sprite->texture->aspectRatio / 2.0f;
      // Just inside the picture's left and right edges.
      for (float x : {centre.x - halfWidth + 0.01f, centre.x + halfWidth - 0.01f})
        EXPECT_EQ(menu->HoveredRow(glm::vec2(x, centre.y)), static_cast<int>(row)) << "edge at x = " << x;
    }
    const Object* pointer = Find("mouseCursor");
    ASSERT_NE(pointer, nullptr);
    EXPECT_NE(pointer->GetComponent<MenuCursor>(), nullptr);
    const SoundEmitter* sounds = Find("menu")->GetComponent<SoundEmitter>();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->sounds.at(MenuSystem::StartSound).eventPath, "event:/UISFX/MenuStart");
    EXPECT_EQ(sounds->sounds.at(MenuSystem::HoverSound).eventPath, "event:/UISFX/MenuHover");
  }
}
