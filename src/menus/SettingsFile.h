#pragma once

#include "menus/PlayerSettings.h"

#include <string>

// The settings file: a small JSON object
//   { "masterVolume": 0.8, "musicVolume": 0.5, "effectsVolume": 1.0, "fullscreen": false }
// with volumes from 0 to 1. A key left out takes its default.
namespace SettingsFile
{
// The settings the file holds. A file that is not there gives the defaults quietly (the first run has
// none); one that can not be read or is not valid settings gives the defaults and one line naming it.
PlayerSettings Read(const std::string& path);
// Writes the whole file under a temporary name beside it, then renames it over the old one, so the
// file is always either the old settings or the new ones, never half of them. False, after one line
// naming the file, when it can not be written; the old file is then left as it was.
bool Write(const std::string& path, const PlayerSettings& settings);
}
