/*
 * Has SDL load all the samples in Open, then serves them from memory: Seek sets the frame position
 * and Read goes on from there. The conversion set up in Open is reused by each Read, with block as
 * its work buffer.
 */
#include "audio/WavFileReader.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<SoundFileReader> WavFileReader::Open(const std::string& bytes, std::string& fault)
{
  std::unique_ptr<WavFileReader> reader(new WavFileReader);
  SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL close file itself, on failure too.
  if (!SDL_LoadWAV_RW(file, 1, &reader->spec, &reader->samples, &reader->length))
  {
    fault = SDL_GetError();
    return nullptr;
  }
  // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes.
  reader->frameBytes = SDL_AUDIO_BITSIZE(reader->spec.format) / 8 * reader->spec.channels;
  if (reader->frameBytes == 0 || reader->spec.freq <= 0 ||
      SDL_BuildAudioCVT(&reader->conversion, reader->spec.format, reader->spec.channels, reader->spec.freq,
                        AUDIO_F32SYS, 2, reader->spec.freq) < 0)
  {
    fault = "a sample format that can not be converted";
    return nullptr;
  }
  reader->frames = reader->length / reader->frameBytes;
  return reader;
}

WavFileReader::~WavFileReader()
{
  SDL_FreeWAV(samples);
}

bool WavFileReader::Seek(std::size_t frame)
{
  // The end is allowed, and Read then gives 0 frames; the bound keeps frames - position from
  // wrapping below zero.
  if (frame > frames)
    return false;
  position = frame;
  return true;
}

std::size_t WavFileReader::Read(float* out, std::size_t count)
{
  count = std::min(count, frames - position);
  const std::size_t sourceBytes = count * frameBytes;
  const Uint8* from = samples + position * frameBytes;
  position += count;
  // With nothing to convert the samples are already stereo float, so source and output frames have
  // the same size.
  if (!conversion.needed)
  {
    std::memcpy(out, from, sourceBytes);
    return count;
  }
  // Without a change of rate the conversion works sample by sample, so blocks convert as the whole would.
  block.resize(sourceBytes * static_cast<std::size_t>(conversion.len_mult));
  std::memcpy(block.data(), from, sourceBytes);
  // SDL converts in place: 100 frames of 16-bit mono are 200 bytes going in and 800 coming out,
  // hence the room for len_mult times the source.
  conversion.buf = block.data();
  conversion.len = static_cast<int>(sourceBytes);
  if (SDL_ConvertAudio(&conversion) != 0)
    std::fill(out, out + 2 * count, 0.0f);
  else
    std::memcpy(out, block.data(), count * 2 * sizeof(float));
  return count;
}
