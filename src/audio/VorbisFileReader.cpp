/*
 * Feeds libvorbisfile from memory through callbacks that imitate fread, fseek and ftell on a
 * Source, and interleaves its separate channel arrays into stereo. Open checks channels, length
 * and rate before it hands out a reader, so Seek and Read can rely on an opened file.
 */
#include "audio/VorbisFileReader.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace
{
std::size_t ReadBytes(void* into, std::size_t size, std::size_t count, void* from)
{
  auto* source = static_cast<VorbisFileReader::Source*>(from);
  if (size == 0)
    return 0;
  const std::size_t left = source->bytes->size() - source->offset;
  // Only whole items are taken, as with fread: for size 4, count 3 and 10 bytes left, 8 bytes are
  // copied and 2 is returned.
  const std::size_t taken = std::min(size * count, left) / size * size;
  std::memcpy(into, source->bytes->data() + source->offset, taken);
  source->offset += taken;
  return taken / size;
}

int SeekBytes(void* from, ogg_int64_t offset, int whence)
{
  auto* source = static_cast<VorbisFileReader::Source*>(from);
  const ogg_int64_t size = static_cast<ogg_int64_t>(source->bytes->size());
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR)
    base = static_cast<ogg_int64_t>(source->offset);
  else if (whence == SEEK_END)
    base = size;
  const ogg_int64_t target = base + offset;
  // The end itself is a valid target; a refused seek leaves the offset as it was.
  if (target < 0 || target > size)
    return -1;
  source->offset = static_cast<std::size_t>(target);
  return 0;
}

long TellBytes(void* from)
{
  return static_cast<long>(static_cast<VorbisFileReader::Source*>(from)->offset);
}

std::string Fault(int code)
{
  switch (code)
  {
  case OV_ENOTVORBIS: return "no Vorbis data in the Ogg stream";
  case OV_EBADHEADER: return "a damaged Vorbis header";
  case OV_EVERSION: return "a Vorbis version this decoder does not read";
  default: return "an Ogg stream that can not be read";
  }
}
}

std::unique_ptr<SoundFileReader> VorbisFileReader::Open(const std::string& bytes, std::string& fault)
{
  std::unique_ptr<VorbisFileReader> reader(new VorbisFileReader(bytes));
  // The bytes belong to the caller: nothing is closed when the decoder is cleared.
  const ov_callbacks callbacks{&ReadBytes, &SeekBytes, nullptr, &TellBytes};
  // The decoder keeps the address of source. It is a member of the heap object, so it stays valid
  // when the unique_ptr is handed on.
  const int opened = ov_open_callbacks(&reader->source, &reader->file, nullptr, 0, callbacks);
  if (opened != 0)
  {
    fault = Fault(opened);
    return nullptr;
  }
  // Set only after success, so the destructor clears only a file that was opened; the returns
  // below rely on it for their clean-up.
  reader->opened = true;
  const vorbis_info* info = ov_info(&reader->file, -1);
  if (info->channels < 1 || info->channels > 2)
  {
    fault = std::to_string(info->channels) + " channels (only mono and stereo sounds play)";
    return nullptr;
  }
  // The -1 asks for the length of the whole file, all its chained streams together.
  const ogg_int64_t total = ov_pcm_total(&reader->file, -1);
  if (total < 0 || info->rate <= 0 || info->rate > INT_MAX)
  {
    fault = "no length or rate in its Vorbis stream";
    return nullptr;
  }
  reader->rate = static_cast<int>(info->rate);
  reader->frames = static_cast<std::size_t>(total);
  return reader;
}

VorbisFileReader::~VorbisFileReader()
{
  if (opened)
    ov_clear(&file);
}

bool VorbisFileReader::Seek(std::size_t frame)
{
  return ov_pcm_seek(&file, static_cast<ogg_int64_t>(frame)) == 0;
}

std::size_t VorbisFileReader::Read(float* out, std::size_t count)
{
  std::size_t done = 0;
  while (done < count)
  {
    float** channels = nullptr;
    int section = 0;
    const int wanted = static_cast<int>(std::min<std::size_t>(count - done, INT_MAX));
    // One call may give fewer frames than wanted, so the loop asks again until count is reached,
    // the file ends (0) or an error comes back (below 0).
    const long got = ov_read_float(&file, &channels, wanted, &section);
    // A hole is a gap in the data that the decoder has stepped over; the samples go on after it.
    if (got == OV_HOLE)
      continue;
    if (got <= 0)
      break;
    // Mono puts its one channel on both sides. The channel count is asked anew each time, as it
    // can change between chained streams.
    const float* right = channels[ov_info(&file, -1)->channels > 1 ? 1 : 0];
    for (long i = 0; i < got; ++i)
    {
      out[2 * done] = channels[0][i];
      out[2 * done + 1] = right[i];
      ++done;
    }
  }
  return done;
}
