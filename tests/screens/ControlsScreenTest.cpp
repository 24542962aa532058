#include "screens/ScreenFixture.h"

#include "support/RecordingState.h"

#include <optional>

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
