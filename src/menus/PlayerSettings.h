#pragma once

// The choices the settings page makes, which last from one run of the game to the next.
struct PlayerSettings
{
  float masterVolume = 1.0f;
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;
  // The window opens full screen.
  bool fullscreen = true;

  bool operator==(const PlayerSettings& other) const
  {
    return masterVolume == other.masterVolume && musicVolume == other.musicVolume &&
           effectsVolume == other.effectsVolume && fullscreen == other.fullscreen;
  }
};
