/*
 * Runs the content check over two game folders and compares its report with what each must give:
 * none for the shipped content, and a fixed list of faults for a folder that is broken on purpose.
 * ExitChain is read after Run, which fills it. Run also replaces the process-wide archetypes, so
 * the fixture class clears them when a test ends.
 */
#include "content/ContentCheck.h"
#include "objects/Archetypes.h"
#include "support/GLContextFixture.h"

namespace
{
const std::string BrokenGame = std::string(HULLRUN_FIXTURES) + "/content/broken";

// Joined into one text, so that a failed comparison shows the reports as lines of text; no lines
// give an empty text.
std::string OneLineEach(const std::vector<std::string>& lines)
{
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}
}

// Archetypes with animations load their sheets, so the check needs a context.
class ContentReferenceTest : public GLContextFixture
{
protected:
  void TearDown() override
  {
    // Before the base class's teardown, because the archetypes' sheets were loaded with the
    // context it set up.
    ClearArchetypes();
    GLContextFixture::TearDown();
  }
};

TEST_F(ContentReferenceTest, EveryReferenceOfTheShippedContentLeadsSomewhere)
{
  // The tests run in the build folder, beside the copy of the game's content.
  ContentCheck check(".", std::string(HULLRUN_TESTS_ROOT) + "../src");
  // The source path is HULLRUN_TESTS_ROOT with "../src" put straight after it, so the macro has to
  // end in a slash.
  const std::vector<std::string> faults = check.Run();
  EXPECT_TRUE(faults.empty()) << OneLineEach(faults);
  EXPECT_EQ(check.ExitChain(), (std::vector<std::string>{"Resources/levels/Level1.lvl", "Resources/levels/Level2.lvl",
                                                         "Resources/levels/Level3.lvl", "credits"}));
}

TEST_F(ContentReferenceTest, EachKindOfBrokenReferenceIsOneLineNamingFileAndKey)
{
  // The broken folder brings a src/ of its own, so faults in code are tested without touching the
  // game's sources.
  ContentCheck check(BrokenGame, BrokenGame + "/src");
  // The order counts: audio, archetype files by name, levels and layouts, code, then the exits. A
  // new fault in the fixture needs its line at the place where the check reports it.
  const std::vector<std::string> expected{
    "Resources/audio/SFX.bank: event:/SFX/engine/layers/1/file: no sound file \"sfx/engin.ogg\"",
    "Resources/audio/AudioConfig.txt: line 2: the bank \"Gone.bank\" does not load",
    "Resources/audio/LevelMusic.txt: LevelOne: no event \"event:/Music/song\" in the banks",
    "Resources/archetypes/boat.archetype: boat/Collider/collisionGroup: the collision group \"Hull\" is not in the "
    "table \"Fixture\"",
    "Resources/archetypes/boat.archetype: boat/SoundEmitter/Sounds/Bell: no event \"event:/SFX/bell\" in the banks",
    "Resources/archetypes/broken.archetype: broken: the archetype does not load",
    "Resources/archetypes/exit3.archetype: exit3/LevelSwitcher/level: no level file \"Resources/levels/Level3.lvl\"",
    "Resources/archetypes/flag.archetype: flag/Animation/texture: no picture \"Resources/Visual/flg.png\"",
    "Resources/archetypes/sign.archetype: sign/Sprite/texture: the picture \"pictures/sign.png\" is not under "
    "Resources/Visual/",
    "Resources/levels/Level1.lvl: Archetypes/object 2: no archetype \"mien\"",
    "Resources/levels/Level1.lvl: Objects/0/Sprite/texture: no picture \"Resources/Visual/buoy.png\"",
    "Resources/levels/Level2.lvl: tilesets/0/image: no picture \"../Visual/sea.png\"",
    "Resources/levels/main_menu.lvl: ArchetypeObjects/1/Archetype: no archetype \"pointer\"",
    "Resources/levels/main_menu.lvl: Objects/0/Sprite/texture: no picture \"Resources/Visual/titel.png\"",
    "src/game/Harbour.h: line 18: no archetype \"ghost\"",
    "src/game/Harbour.h: line 19: no archetype \"pointr\"",
    "src/game/Harbour.h: line 22: no event \"event:/SFX/whistle\" in the banks",
    "src/game/Harbour.h: line 23: no event \"event:/SFX/\"horn\"\" in the banks",
    "src/game/Harbour.h: line 24: no named sound \"Victory\" in Resources/audio/LevelMusic.txt",
    "src/game/Harbour.h: line 25: no file or folder \"Resources/Visual/gone.png\"",
    "Resources/levels/Level4.lvl: Archetypes: no exit (an archetype with a LevelSwitcher) leads on from this level",
    "Resources/levels/Level1.lvl: Archetypes: no way through the exits from here leads to the credits",
    "Resources/levels/Level4.lvl: Archetypes: no way through the exits from Resources/levels/Level1.lvl leads to "
    "this level"};
  EXPECT_EQ(OneLineEach(check.Run()), OneLineEach(expected));
  // Level3.lvl has no file, yet it is in the chain because exit3 names it; the walk ends there, so
  // "credits" is missing.
  EXPECT_EQ(check.ExitChain(), (std::vector<std::string>{"Resources/levels/Level1.lvl", "Resources/levels/Level2.lvl",
                                                         "Resources/levels/Level3.lvl"}));
}
