#pragma once

// What a space runs; at most one state of each type exists at a time.
enum StateType : int
{
  TransitionState = 0,
  MenuPauseState = 1,
  MenuMainState = 2,
  HUDoverlayState = 3,
  LevelCheatState = 4,
  LevelState = 5,
  SplashScreenState = 6,
  LogoScreenState = 7,
  CreditsScreenState = 8,
  ControlsScreenState = 9,
  SettingsMenuState = 10,
  EndCreditsScreenState = 11,
  LoseScreenState = 12,
  DriverInventoryState = 13,
  DefaultMenuState = 14,
  DialogueOverlayState = 15,
  StateTypeCount = 16
};
