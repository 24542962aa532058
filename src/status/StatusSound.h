#pragma once

#include <string>

// The status components' sounds. Without an audio system they play nothing.
namespace StatusSound
{
void Play(const std::string& eventPath);
// Plays the event that "Resources/audio/LevelMusic.txt" gives for the name.
void PlayNamed(const std::string& name);
void SetParameter(const std::string& eventPath, const std::string& parameter, float value);
}
