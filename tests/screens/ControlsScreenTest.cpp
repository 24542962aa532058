#include "screens/ScreenFixture.h"

#include "graphics/Texture.h"
#include "support/RecordingState.h"

#include <cstdlib>
#include <optional>
#include <string>

class ControlsScreenTest : public ScreenFixture
{
};

TEST_F(ControlsScreenTest, ReturnEscapeAPadButtonOrAClickOnBackShowsAndResumesTheMenuBelowAndNothingElseDoes)
{
  struct Case
  {
    const char* name;
    std::optional<glm::vec2> click;
    bool leaves;
    SDL_Scancode key = SDL_SCANCODE_RETURN;
    SDL_GameControllerButton padButton = SDL_CONTROLLER_BUTTON_INVALID;
  };
  const Case cases[] = {
    {"the first pad's first button", std::nullopt, true, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_A},
    {"its second button", std::nullopt, true, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_B},
    {"its fourth button", std::nullopt, false, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_Y},
    {"Return", std::nullopt, true},
    {"Escape", std::nullopt, true, SDL_SCANCODE_ESCAPE},
    {"Space", std::nullopt, false, SDL_SCANCODE_SPACE},
    {"click on BACK", glm::vec2(-20.0f, -13.0f), true},
    {"click at the right end of the box", glm::vec2(-11.7f, -12.0f), true},
    {"click just right of the box", glm::vec2(-11.2f, -13.0f), false},
    {"click above BACK", glm::vec2(-20.0f, -11.2f), false},
    {"click below BACK", glm::vec2(-20.0f, -14.8f), false},
    {"click left of the box", glm::vec2(-26.1f, -13.0f), false},
    {"click in the middle of the page", glm::vec2(0.0f, 0.0f), false},
  };
  const std::vector<SDL_Joystick*> pads = PlugInPads(1);
  ASSERT_EQ(pads.size(), 1u) << SDL_GetError();
  RecordingStates menus({MenuMainState});
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    StartAfresh();
    // What the menu's "Controls" action leaves behind: the menu paused and hidden under the page.
    Space* menu = SpaceManager::Find(SpaceManager::PushBack(MenuMainState, CameraHeight));
    menu->paused = true;
    menu->renderer.active = false;
    Show(ControlsScreenState);
    Step(1);
    if (c.padButton != SDL_CONTROLLER_BUTTON_INVALID)
      PressPadButton(pads[0], c.padButton);
    else if (c.click)
    {
      MouseAtWorld(*c.click);
      Step(1);
      Click(SDL_BUTTON_LEFT);
    }
    else
      Tap(c.key);
    if (c.leaves)
      EXPECT_EQ(Stack(), std::vector<StateType>{MenuMainState});
    else
      EXPECT_EQ(Stack(), (std::vector<StateType>{MenuMainState, ControlsScreenState}));
    EXPECT_EQ(menu->paused, !c.leaves);
    EXPECT_EQ(menu->renderer.active, c.leaves);
  }
}

// A press begun in the middle of the page and let go over BACK is a drag, not a click on BACK.
TEST_F(ControlsScreenTest, APressDraggedOntoBackDoesNotLeave)
{
  Show(ControlsScreenState);
  Step(1);
  MouseAtWorld({0.0f, 0.0f});
  Step(1);
  SyntheticInput::MouseButton(SDL_BUTTON_LEFT, true);
  Step(1);
  MouseAtWorld({-20.0f, -13.0f});
  Step(1);
  SyntheticInput::MouseButton(SDL_BUTTON_LEFT, false);
  Step(1);
  EXPECT_EQ(Stack(), std::vector<StateType>{ControlsScreenState});
}

// The game reads the driver's keys by where they sit: on a French keyboard the keys there are printed Z and
// Q, and a page that said W and A sent the player to the wrong keys. The display's layout is switched as a
// player's desktop switches it, and given back afterwards.
TEST_F(ControlsScreenTest, ThePageNamesTheDriversKeysAsTheKeyboardPrintsThem)
{
  struct Case
  {
    const char* layout;
    SDL_Keycode printedWhereUsHasW;
    const char* page;
    const char* picture;
  };
  const auto useLayout = [this](const Case& c) {
    const std::string command = std::string("setxkbmap ") + c.layout;
    if (std::system(command.c_str()) != 0)
      return false;
    // SDL learns of the new key map from the display's next events.
    for (int frame = 0; frame < 200 && SDL_GetKeyFromScancode(SDL_SCANCODE_W) != c.printedWhereUsHasW; ++frame)
    {
      SDL_Delay(5);
      Step(1);
    }
    return SDL_GetKeyFromScancode(SDL_SCANCODE_W) == c.printedWhereUsHasW;
  };
  // Whatever happens, the display goes back to the US layout the other tests' keys are named in.
  struct UsLayoutAfter
  {
    ~UsLayoutAfter() { static_cast<void>(std::system("setxkbmap us")); }
  } restore;
  for (const Case& c : {Case{"fr", SDLK_z, "controlsAzerty", "Resources/Visual/Screens/controlsAzerty.png"},
                        Case{"de", SDLK_w, "controls", "Resources/Visual/Screens/controls.png"},
                        Case{"us", SDLK_w, "controls", "Resources/Visual/Screens/controls.png"}})
  {
    SCOPED_TRACE(c.layout);
    ASSERT_TRUE(useLayout(c)) << "setxkbmap could not set the layout";
    StartAfresh();
    SpaceManager::Find(SpaceManager::PushBack(MenuMainState, CameraHeight))->paused = true;
    Show(ControlsScreenState);
    Step(1);
    const Texture* page = Picture(c.page);
    ASSERT_NE(page, nullptr) << "no page " << c.page;
    EXPECT_EQ(page->path, c.picture);
    EXPECT_EQ(Count("controls") + Count("controlsAzerty"), 1) << "one page";
  }
}
