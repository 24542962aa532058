#pragma once

#include "audio/SoundFileReader.h"

#include <vorbis/vorbisfile.h>

// An Ogg Vorbis file in memory, decoded by libvorbisfile. Its seeks are exact: decoding from a frame gives
// the same samples as decoding up to it.
class VorbisFileReader : public SoundFileReader
{
public:
  static std::unique_ptr<SoundFileReader> Open(const std::string& bytes, std::string& fault);
  ~VorbisFileReader() override;
  VorbisFileReader(const VorbisFileReader&) = delete;
  VorbisFileReader& operator=(const VorbisFileReader&) = delete;

  int Rate() const override { return rate; }
  std::size_t Frames() const override { return frames; }
  bool Seek(std::size_t frame) override;
  std::size_t Read(float* out, std::size_t count) override;

  // Where the decoder reads the bytes from.
  struct Source
  {
    const std::string* bytes;
    std::size_t offset;
  };

private:
  explicit VorbisFileReader(const std::string& bytes) : source{&bytes, 0} {}

  Source source;
  OggVorbis_File file{};
  bool opened = false;
  int rate = 0;
  std::size_t frames = 0;
};
