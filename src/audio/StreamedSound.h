#pragma once

#include "audio/SoundData.h"

#include <cstddef>
#include <string>

// A sound too long to hold decoded: its file's bytes, which the decoders of its streams read, and its
// first frames decoded, so that a start is heard at once while a decoder gets under way.
struct StreamedSound
{
  std::string bytes;
  SoundData head;
  std::size_t frames = 0;  // one pass at the mixer's rate
};
