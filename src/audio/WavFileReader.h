#pragma once

#include "audio/SoundFileReader.h"

#include <SDL2/SDL.h>
#include <vector>

// A WAV file in memory: SDL reads its samples (any of the encodings SDL knows) and converts each block
// to stereo float as it is read. The rate is left as the file has it.
class WavFileReader : public SoundFileReader
{
public:
  static std::unique_ptr<SoundFileReader> Open(const std::string& bytes, std::string& fault);
  ~WavFileReader() override;
  WavFileReader(const WavFileReader&) = delete;
  WavFileReader& operator=(const WavFileReader&) = delete;

  int Rate() const override { return spec.freq; }
  std::size_t Frames() const override { return frames; }
  bool Seek(std::size_t frame) override;
  std::size_t Read(float* out, std::size_t count) override;

private:
  WavFileReader() = default;

  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  std::size_t frameBytes = 0;
  std::size_t frames = 0;
  std::size_t position = 0;
  SDL_AudioCVT conversion{};
  std::vector<Uint8> block;
};
