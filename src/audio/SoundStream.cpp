/*
 * Plays a sound from two stores: the decoded head for its first frames, then the ring. Read
 * publishes in wanted the first ring frame it still needs, and Fill decodes up to RingFrames past
 * that and publishes the end in ready. Both counters carry a generation, so after a Restart the
 * frames decoded for the earlier run are disregarded until Fill has taken up the new one.
 */
#include "audio/SoundStream.h"

#include "audio/SoundDecoder.h"

#include <algorithm>

namespace
{
// 40 bits of frames last 290 days of play at 44.1 kHz; the 24 bits above count restarts.
constexpr int FrameBits = 40;
constexpr std::uint64_t FrameMask = (std::uint64_t{1} << FrameBits) - 1;
// Works because RingFrames is a power of two: stream frame 16389 & 16383 lands in slot 5.
constexpr std::size_t RingMask = SoundStream::RingFrames - 1;

// Generation 3 at frame 5 packs to 3 * 2^40 + 5, so a single atomic store changes both together.
std::uint64_t Pack(std::uint64_t generation, std::size_t frame)
{
  return generation << FrameBits | (frame & FrameMask);
}

std::uint64_t GenerationOf(std::uint64_t packed)
{
  return packed >> FrameBits;
}

std::size_t FrameOf(std::uint64_t packed)
{
  return static_cast<std::size_t>(packed & FrameMask);
}
}

SoundStream::SoundStream(std::shared_ptr<const StreamedSound> sound, bool loop, int sampleRate)
  : sound(std::move(sound)), loop(loop), sampleRate(sampleRate), ring(2 * RingFrames),
    wanted(Pack(0, this->sound->head.Frames())), ready(Pack(0, 0))
{
}

SoundStream::~SoundStream() = default;

void SoundStream::Restart()
{
  // Untouched since the last start, the stream already begins right, and the ring the decoder filled
  // meanwhile stays good.
  if (next == 0)
    return;
  // Wraps at 24 bits, the width GenerationOf gives back, so the equality tests still hold after a
  // wrap.
  generation = (generation + 1) & (~std::uint64_t{0} >> FrameBits);
  next = 0;
  wanted.store(Pack(generation, sound->head.Frames()), std::memory_order_release);
}

std::size_t SoundStream::ReadyEnd() const
{
  const std::uint64_t published = ready.load(std::memory_order_acquire);
  return GenerationOf(published) == generation ? FrameOf(published) : 0;
}

std::size_t SoundStream::Buffered() const
{
  // While the head is still playing, only frames after it count: the ring never holds head frames.
  const std::size_t from = std::max(next, sound->head.Frames());
  const std::size_t readyEnd = ReadyEnd();
  return readyEnd > from ? readyEnd - from : 0;
}

void SoundStream::Read(float* out, std::size_t count)
{
  const std::size_t headFrames = sound->head.Frames();
  const std::size_t readyEnd = ReadyEnd();
  for (std::size_t frame = 0; frame < count; ++frame, ++next)
  {
    float* target = out + 2 * frame;
    const float* from = nullptr;
    if (next < headFrames)
      from = sound->head.samples.data() + 2 * next;
    else if ((loop || next < sound->frames) && next < readyEnd)
      from = ring.data() + 2 * (next & RingMask);
    target[0] = from ? from[0] : 0.0f;
    target[1] = from ? from[1] : 0.0f;
  }
  // Stored after the loop, as it hands the slots already read back to Fill for overwriting; the
  // release pairs with the acquire there.
  wanted.store(Pack(generation, std::max(next, headFrames)), std::memory_order_release);
}

bool SoundStream::OpenDecoder()
{
  if (decoder || broken)
    return !broken;
  std::string fault;
  std::unique_ptr<SoundFileReader> file = SoundFileReader::Open(sound->bytes, fault);
  // The file opened when its head was decoded; should it fail now the stream falls silent after its head.
  broken = !file;
  if (file)
    decoder = std::make_unique<SoundDecoder>(std::move(file), sampleRate);
  return !broken;
}

bool SoundStream::Fill()
{
  const std::uint64_t request = wanted.load(std::memory_order_acquire);
  const std::size_t from = FrameOf(request);
  // After a restart, or once the mixer has run past written, decoding goes on at the wanted frame
  // and has to seek first.
  if (GenerationOf(request) != decodedGeneration || written < from)
  {
    decodedGeneration = GenerationOf(request);
    written = from;
    positioned = false;
  }
  // With from at 1000 and written at 15000, 1000 + 16384 - 15000 leaves 2384 free frames, so less
  // than a block is decoded.
  std::size_t count = std::min(from + RingFrames - written, BlockFrames);
  if (!loop)
    count = std::min(count, sound->frames > written ? sound->frames - written : 0);
  if (count == 0 || !OpenDecoder())
    return false;
  block.resize(2 * count);
  Decode(block.data(), count);
  for (std::size_t frame = 0; frame < count; ++frame)
  {
    float* slot = ring.data() + 2 * ((written + frame) & RingMask);
    slot[0] = block[2 * frame];
    slot[1] = block[2 * frame + 1];
  }
  written += count;
  // Published only once the samples are in their slots; the acquire in ReadyEnd then makes them
  // visible to the mixer.
  ready.store(Pack(decodedGeneration, written), std::memory_order_release);
  return true;
}

void SoundStream::Decode(float* out, std::size_t count)
{
  const std::size_t frames = sound->frames;
  std::size_t done = 0;
  while (done < count)
  {
    // In a loop of 100000 frames, stream frame 250000 is file frame 50000. A block that crosses
    // the end of a pass is decoded in pieces.
    const std::size_t at = (written + done) % frames;
    const std::size_t wantedHere = std::min(count - done, frames - at);
    if (!positioned && !broken)
    {
      broken = !decoder->Seek(at);
      positioned = !broken;
    }
    const std::size_t got = broken ? 0 : decoder->Read(out + 2 * done, wantedHere);
    // Where the file breaks off the pass is padded with silence, and the next read seeks afresh.
    std::fill(out + 2 * (done + got), out + 2 * (done + wantedHere), 0.0f);
    if (got < wantedHere || at + wantedHere == frames)
      positioned = false;
    done += wantedHere;
  }
}
