#pragma once

#include "audio/SoundData.h"
#include "audio/StreamedSound.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Sounds by file path, each read once (Ogg Vorbis or WAV) at the mixer's rate. A short sound is decoded
// whole; a long one (music, ambience) keeps its file's bytes and only its first frames decoded, and is
// streamed. A file that can not be read is reported once and stays silent.
class SoundCache
{
public:
  // Far above any sound the game ships (a few minutes of music are a few megabytes).
  static constexpr std::uintmax_t MaxFileBytes = 32u << 20;
  // A sound decoded whole is decoded on the main thread when it first plays, at some tens of milliseconds a
  // second of sound on a slow machine: above this length (music, ambience, engines, long lines) it streams.
  static constexpr double StreamAboveSeconds = 2.0;
  // Decoded ahead of a streamed sound: a start is heard at once for this long while its decoder starts.
  static constexpr std::size_t HeadFrames = 8192;

  // Exactly one of the two is set.
  struct Sound
  {
    std::shared_ptr<const SoundData> whole;
    std::shared_ptr<const StreamedSound> streamed;
  };

  // Sounds longer than streamAboveSeconds (and than their head) are streamed.
  explicit SoundCache(int sampleRate, double streamAboveSeconds = StreamAboveSeconds);

  // Only a plain file of at most MaxFileBytes is decoded.
  Sound Get(const std::string& path);

  // Decoded samples held: the whole sounds and the heads of the streamed ones.
  std::size_t DecodedBytes() const;

private:
  Sound Load(const std::string& path) const;

  int sampleRate;
  double streamAboveFrames;
  std::map<std::string, Sound> sounds;
};
