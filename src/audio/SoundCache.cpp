/*
 * Loads each path once and keeps the result, either decoded whole or as the file's bytes with a
 * decoded head. Load chooses between the two by the length the decoder states. Failures are kept
 * as well, in the form of an empty whole sound, so a bad file is reported once and callers need no
 * error path.
 */
#include "audio/SoundCache.h"

#include "audio/AudioLog.h"
#include "audio/SoundDecoder.h"
#include "objects/JsonFile.h"

namespace
{
// Up to `frames` frames: fewer when the file breaks off before its stated length.
void DecodeInto(SoundDecoder& decoder, std::size_t frames, std::vector<float>& samples)
{
  samples.resize(2 * frames);
  std::size_t done = 0;
  while (done < frames)
  {
    const std::size_t got = decoder.Read(samples.data() + 2 * done, frames - done);
    // No frames means that the file has ended, whatever length it stated; going on would loop for
    // ever.
    if (got == 0)
      break;
    done += got;
  }
  if (done < frames)
  {
    samples.resize(2 * done);
    samples.shrink_to_fit();
  }
}
}

SoundCache::SoundCache(int sampleRate, double streamAboveSeconds)
  : sampleRate(sampleRate), streamAboveFrames(streamAboveSeconds * sampleRate)
{
}

SoundCache::Sound SoundCache::Get(const std::string& path)
{
  auto found = sounds.find(path);
  if (found == sounds.end())
    found = sounds.emplace(path, Load(path)).first;
  return found->second;
}

SoundCache::Sound SoundCache::Load(const std::string& path) const
{
  Sound sound;
  // Read here, not by the decoder: a bank can name a device or a pipe, which the decoder would read for ever.
  std::string bytes;
  if (!ReadFileBytes(path, MaxFileBytes, bytes))
  {
    ReportAudioError("cannot read sound file " + path + " (it is missing, not a plain file, or larger than " +
                     std::to_string(MaxFileBytes >> 20) + " MiB)");
    // An empty sound rather than a null one keeps the rule that one of the two pointers is set; it
    // has no frames and plays as silence.
    sound.whole = std::make_shared<SoundData>();
    return sound;
  }
  std::string fault;
  std::unique_ptr<SoundFileReader> file = SoundFileReader::Open(bytes, fault);
  if (!file)
  {
    ReportAudioError("cannot read sound file " + path + " (" + fault + ")");
    sound.whole = std::make_shared<SoundData>();
    return sound;
  }
  std::shared_ptr<StreamedSound> streamed;
  {
    // The block ends the decoder, and with it the reader opened on bytes, before bytes is moved
    // into the streamed sound.
    SoundDecoder decoder(std::move(file), sampleRate);
    const std::size_t frames = decoder.Frames();
    // With a limit of 2 seconds at 48000 Hz, a sound of 96000 frames is still decoded whole and
    // one of 96001 is streamed. However low the limit, a sound that fits in the head is whole, as
    // nothing would be left to stream.
    if (static_cast<double>(frames) <= streamAboveFrames || frames <= HeadFrames)
    {
      auto whole = std::make_shared<SoundData>();
      DecodeInto(decoder, frames, whole->samples);
      sound.whole = std::move(whole);
      return sound;
    }
    streamed = std::make_shared<StreamedSound>();
    streamed->frames = frames;
    DecodeInto(decoder, HeadFrames, streamed->head.samples);
  }
  // The streams' decoders read the bytes from here on.
  streamed->bytes = std::move(bytes);
  sound.streamed = std::move(streamed);
  return sound;
}

std::size_t SoundCache::DecodedBytes() const
{
  std::size_t bytes = 0;
  for (const auto& entry : sounds)
  {
    const SoundData& samples = entry.second.whole ? *entry.second.whole : entry.second.streamed->head;
    bytes += samples.samples.size() * sizeof(float);
  }
  return bytes;
}
