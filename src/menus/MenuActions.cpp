#include "menus/MenuActions.h"

#include "core/Error.h"
#include "gameplay/OwnerSpace.h"
#include "menus/MenuSystem.h"
#include "objects/Object.h"
#include "spaces/Level.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"

#include <iostream>
#include <map>

namespace
{
constexpr float PageCameraHeight = 30.0f;

const std::map<std::string, MenuOption>& OptionTable()
{
  static const std::map<std::string, MenuOption> table{
    {"StartGame", {MenuAction::StartGame, false}},
    {"Controls", {MenuAction::Controls, false}},
    {"Settings", {MenuAction::Settings, false}},
    {"Credits", {MenuAction::Credits, false}},
    {"Quit", {MenuAction::Quit, true}},
    {"MainMenu", {MenuAction::MainMenu, true}},
    {"CreditsQuit", {MenuAction::CreditsQuit, true}},
    {"Restart", {MenuAction::Restart, false}},
    {"ResumeGame", {MenuAction::ResumeGame, false}},
  };
  return table;
}

struct Fade
{
  float fadeTime;
  float holdTime;
  StateType target;
};

constexpr Fade ToFirstLevel{3.0f, 1.0f, LevelState};
constexpr Fade ToCredits{0.75f, 1.0f, CreditsScreenState};
constexpr Fade ToMainMenu{2.0f, 1.5f, MenuMainState};
constexpr Fade ToSameLevel{2.0f, 1.5f, LevelState};

void PushFade(const Fade& fade, const std::string& level)
{
  TransitionInfo info;
  info.fadeTime = fade.fadeTime;
  info.holdTime = fade.holdTime;
  info.target = fade.target;
  info.targetLevel = level;
  SpaceManager::PushBackTransition(info);
}

void StartTransition(MenuSystem& menu, const Fade& fade, const std::string& level)
{
  PushFade(fade, level);
  menu.transitionStarted = true;
}

// Controls and settings open over the menu, which waits paused and hidden until they close.
void OpenPage(MenuSystem& menu, Space& own, StateType page)
{
  menu.Sound(MenuSystem::StartSound);
  own.paused = true;
  // Pausing alone would leave the menu visible behind the page, so its renderer is switched off as
  // well.
  own.renderer.active = false;
  SpaceManager::PushBack(page, PageCameraHeight);
}

// The level file of the first space from the bottom that plays one; empty when none does.
std::string PlayedLevel()
{
  for (Space* space : SpaceManager::Spaces())
    if (const Level* level = dynamic_cast<const Level*>(space->state))
      return level->levelPath;
  return "";
}

void Restart(MenuSystem& menu)
{
  const std::string level = PlayedLevel();
  if (level.empty())
  {
    // The test level is built in code, so there is no file to start again.
    Error error("MenuActions", "Restart");
    error.Add("There is no level file under this menu to restart; nothing is done.");
    std::cout << error;
    return;
  }
  StartTransition(menu, ToSameLevel, level);
  // Locked only once the transition is queued, so a restart that finds no level file leaves the
  // menu usable.
  menu.locked = true;
}

}

void FadeToMainMenu()
{
  PushFade(ToMainMenu, "");
}

MenuOption FindMenuOption(const std::string& name)
{
  auto found = OptionTable().find(name);
  // The None action falls through RunMenuAction without effect, so an unknown option name is
  // harmless to confirm.
  return found != OptionTable().end() ? found->second : MenuOption{MenuAction::None, false};
}

void RunMenuAction(MenuAction action, MenuSystem& menu)
{
  Space* own = OwnerSpace(*menu.owner);
  // Once a transition has begun only quitting goes on: a second transition would fade the fading volume for
  // good, a page would sit over the screen faded to, and a resume would play on under the fade.
  if (!own || (menu.transitionStarted && action != MenuAction::Quit))
    return;
  switch (action)
  {
  case MenuAction::StartGame:
    menu.Sound(MenuSystem::StartSound);
    StartTransition(menu, ToFirstLevel, Level::FirstLevelPath);
    menu.locked = true;
    break;
  case MenuAction::Controls: OpenPage(menu, *own, ControlsScreenState); break;
  case MenuAction::Settings: OpenPage(menu, *own, SettingsMenuState); break;
  case MenuAction::Credits:
  case MenuAction::CreditsQuit:
    menu.Sound(MenuSystem::StartSound);
    StartTransition(menu, ToCredits, "");
    break;
  case MenuAction::Quit: own->quitRequested = true; break;
  case MenuAction::MainMenu:
    menu.Sound(MenuSystem::StartSound);
    StartTransition(menu, ToMainMenu, "");
    menu.locked = true;
    break;
  case MenuAction::Restart: Restart(menu); break;
  case MenuAction::ResumeGame:
    // The menu's space goes next frame and its sound emitter would cut the click short.
    menu.SoundOutlivingMenu(MenuSystem::StartSound);
    SpaceManager::Remove(own->id);
    SpaceManager::ResumeAll();
    break;
  case MenuAction::None: break;
  }
}
