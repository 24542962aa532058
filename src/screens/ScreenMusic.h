#pragma once

#include <string>

// Ends the music a screen started, letting it fade out. Without an audio system nothing happens.
namespace ScreenMusic
{
void FadeOut(const std::string& eventPath);
// The event that "Resources/audio/LevelMusic.txt" gives for the name.
void FadeOutNamed(const std::string& name);
}
