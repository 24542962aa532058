/*
 * Picks the reader by the tags in the first bytes, so a file's name or extension plays no part.
 */
#include "audio/SoundFileReader.h"

#include "audio/VorbisFileReader.h"
#include "audio/WavFileReader.h"

namespace
{
bool HasTag(const std::string& bytes, std::size_t at, const char* tag)
{
  // The size test comes first because compare throws when at lies past the end.
  return bytes.size() >= at + 4 && bytes.compare(at, 4, tag) == 0;
}
}

std::unique_ptr<SoundFileReader> SoundFileReader::Open(const std::string& bytes, std::string& fault)
{
  if (HasTag(bytes, 0, "OggS"))
    return VorbisFileReader::Open(bytes, fault);
  if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE"))
    return WavFileReader::Open(bytes, fault);
  fault = "neither Ogg Vorbis nor WAV";
  return nullptr;
}
