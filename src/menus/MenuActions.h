#pragma once

#include <string>

class MenuSystem;

// What confirming a list menu's option does.
enum class MenuAction
{
  None,
  StartGame,
  Controls,
  Settings,
  Credits,
  Quit,
  MainMenu,
  CreditsQuit,
  Restart,
  ResumeGame
};

struct MenuOption
{
  MenuAction action;
  // Options that leave the game or the level ask "are you sure?" first.
  bool needsConfirmation;
};

// The option an entry of "MenuOptions" names (exactly, case and all); an unknown name does nothing.
MenuOption FindMenuOption(const std::string& name);

// Carries the action out for the menu: sounds, spaces pushed, paused or removed, the lock.
void RunMenuAction(MenuAction action, MenuSystem& menu);

// Fades to a new main menu the way "MainMenu" does, for the screens that also lead back there.
void FadeToMainMenu();
