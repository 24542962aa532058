#pragma once

#include "audio/SoundData.h"

#include <map>
#include <memory>
#include <string>

// Decoded sounds by file path, each decoded once by SDL_mixer (Ogg Vorbis or WAV) into the mixer's format.
// A file that can not be read is reported once and stays silent.
class SoundCache
{
public:
  std::shared_ptr<const SoundData> Get(const std::string& path);

private:
  std::map<std::string, std::shared_ptr<const SoundData>> sounds;
};
