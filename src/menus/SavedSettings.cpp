/*
 * Links the stored settings to the running game. Restore works out the file's path, reads it and
 * hands the result to Apply, which sets the volumes and window mode; Current gathers the same four
 * values back, and Save writes what it is given. Nothing is cached here, so each call looks at the
 * globals and the folder afresh.
 */
#include "menus/SavedSettings.h"

#include "audio/AudioSystem.h"
#include "core/Context.h"
#include "core/EngineGlobals.h"
#include "menus/SettingsFile.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <iostream>

namespace
{
const char* const Organisation = "Hullrun";
const char* const Application = "Hullrun";
const char* const MusicBus = "bus:/Music";
const char* const EffectsBus = "bus:/SFX";

std::string Folder()
{
  // A variable that is set but empty counts as not set.
  if (const char* chosen = std::getenv(SavedSettings::FolderVariable); chosen && *chosen)
  {
    const std::string folder = chosen;
    return folder.back() == '/' ? folder : folder + "/";
  }
  char* preferences = SDL_GetPrefPath(Organisation, Application);
  if (!preferences)
    return "";
  const std::string folder = preferences;
  // SDL allocated the string, so SDL_free releases it once it is copied.
  SDL_free(preferences);
  return folder;
}
}

namespace SavedSettings
{
std::string Path()
{
  const std::string folder = Folder();
  return folder.empty() ? "" : folder + FileName;
}

PlayerSettings Current()
{
  // Without an audio system the volumes stay at their defaults of 1.
  PlayerSettings settings;
  if (const AudioSystem* audio = EngineGlobals::audioSystem)
  {
    settings.masterVolume = audio->GetMasterVolume();
    settings.musicVolume = audio->GetBusVolume(MusicBus);
    settings.effectsVolume = audio->GetBusVolume(EffectsBus);
  }
  settings.fullscreen = EngineGlobals::fullscreen;
  return settings;
}

void Apply(const PlayerSettings& settings)
{
  if (AudioSystem* audio = EngineGlobals::audioSystem)
  {
    audio->SetMasterVolume(settings.masterVolume);
    audio->SetBusVolume(MusicBus, settings.musicVolume);
    audio->SetBusVolume(EffectsBus, settings.effectsVolume);
  }
  // The call can only flip the mode, so it is made just when the modes differ.
  if (EngineGlobals::window && settings.fullscreen != EngineGlobals::fullscreen)
    Context::ToggleFullscreen();
}

void Restore()
{
  const std::string path = Path();
  if (path.empty())
  {
    std::cout << "Settings: there is no preference folder (" << SDL_GetError()
              << "); the default settings are used and changes are not kept" << std::endl;
    return;
  }
  Apply(SettingsFile::Read(path));
}

void Save(const PlayerSettings& settings)
{
  const std::string path = Path();
  if (!path.empty())
    SettingsFile::Write(path, settings);
}
}
