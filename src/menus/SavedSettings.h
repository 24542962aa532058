#pragma once

#include "menus/PlayerSettings.h"

#include <string>

// The player's settings between runs: read once at start-up, written whenever the settings page
// changes them. The file lives in the user's preference folder, or in the folder the environment
// variable HULLRUN_SETTINGS_DIR names (so tests and portable installs keep it elsewhere).
namespace SavedSettings
{
constexpr const char* FolderVariable = "HULLRUN_SETTINGS_DIR";
constexpr const char* FileName = "settings.json";

// The settings file's path; empty when there is no preference folder.
std::string Path();
// What the game runs with now: the audio system's master and bus volumes and the window mode.
PlayerSettings Current();
// Sets the volumes (when there is sound) and switches the window mode when it differs.
void Apply(const PlayerSettings& settings);
// Start-up: applies what the file holds (the defaults without one). Needs the window and the audio system.
void Restore();
// Writes the settings to the file (nothing without a preference folder).
void Save(const PlayerSettings& settings);
}
