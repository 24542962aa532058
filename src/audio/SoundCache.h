#pragma once

#include "audio/SoundData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Decoded sounds by file path, each decoded once by SDL_mixer (Ogg Vorbis or WAV) into the mixer's format.
// A file that can not be read is reported once and stays silent.
class SoundCache
{
public:
  // Far above any sound the game ships (a few minutes of music are a few megabytes).
  static constexpr std::uintmax_t MaxFileBytes = 32u << 20;

  // Only a plain file of at most MaxFileBytes is decoded.
  std::shared_ptr<const SoundData> Get(const std::string& path);

private:
  std::map<std::string, std::shared_ptr<const SoundData>> sounds;
};
