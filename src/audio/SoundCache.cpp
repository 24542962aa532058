#include "audio/SoundCache.h"

#include "audio/AudioLog.h"
#include "objects/JsonFile.h"

#include <SDL2/SDL_mixer.h>
#include <cstring>

namespace
{
std::shared_ptr<const SoundData> Decode(const std::string& path)
{
  auto sound = std::make_shared<SoundData>();
  // Read here, not by the decoder: a bank can name a device or a pipe, which the decoder would read for ever.
  std::string bytes;
  if (!ReadFileBytes(path, SoundCache::MaxFileBytes, bytes))
  {
    ReportAudioError("cannot read sound file " + path + " (it is missing, not a plain file, or larger than " +
                     std::to_string(SoundCache::MaxFileBytes >> 20) + " MiB)");
    return sound;
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!chunk)
  {
    ReportAudioError("cannot read sound file " + path + " (" + Mix_GetError() + ")");
    return sound;
  }
  // The device is always opened as stereo float, so the chunk already holds the mixer's frames.
  sound->samples.resize(chunk->alen / sizeof(float) / 2 * 2);
  std::memcpy(sound->samples.data(), chunk->abuf, sound->samples.size() * sizeof(float));
  Mix_FreeChunk(chunk);
  return sound;
}
}

std::shared_ptr<const SoundData> SoundCache::Get(const std::string& path)
{
  auto found = sounds.find(path);
  if (found == sounds.end())
    found = sounds.emplace(path, Decode(path)).first;
  return found->second;
}
