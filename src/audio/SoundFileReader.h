#pragma once

#include <cstddef>
#include <memory>
#include <string>

// A sound file read from memory as interleaved stereo float frames at the file's own rate, from any
// frame on. The bytes must outlive the reader.
class SoundFileReader
{
public:
  virtual ~SoundFileReader() = default;

  // An Ogg Vorbis or WAV reader for the bytes, or null with the fault in words.
  static std::unique_ptr<SoundFileReader> Open(const std::string& bytes, std::string& fault);

  virtual int Rate() const = 0;
  virtual std::size_t Frames() const = 0;
  // The next Read starts at this frame; false when the file can not be positioned there.
  virtual bool Seek(std::size_t frame) = 0;
  // Fewer frames than asked only at the end of the file or where its data breaks off.
  virtual std::size_t Read(float* out, std::size_t frames) = 0;
};
