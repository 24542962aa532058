#pragma once

#include "audio/LayerSource.h"
#include "audio/StreamedSound.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class SoundDecoder;

// A layer decoded a block at a time ahead of the mixer into a ring of frames that the mixer reads. The
// mixer's side (Restart and Read, under the mixer's lock on whichever thread holds it) and the decoder's
// side (Fill, on the decoder thread) share the ring and two atomic counters, and neither ever waits for
// the other: the decoder writes only frames the mixer has read past, the mixer reads only frames the
// decoder has published. A frame not decoded in time plays as silence and the decoder skips ahead to
// where the mixer is, so a late stream stays aligned with the other layers of its event.
class SoundStream : public LayerSource
{
public:
  static constexpr std::size_t RingFrames = 16384;  // a power of two
  static constexpr std::size_t BlockFrames = 4096;  // decoded by one Fill at most

  SoundStream(std::shared_ptr<const StreamedSound> sound, bool loop, int sampleRate);
  ~SoundStream() override;
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  std::size_t Frames() const override { return sound->frames; }
  void Restart() override;
  void Read(float* out, std::size_t count) override;
  // Frames the ring holds ready beyond the next read (the mixer's side).
  std::size_t Buffered() const;

  // The decoder thread's turn: decodes at most one block into the free part of the ring. False when there
  // was nothing to do (the ring is full, the sound has ended, or its file can not be decoded).
  bool Fill();

  std::size_t RingBytes() const { return ring.size() * sizeof(float); }

private:
  // Writes count frames of the sound from stream frame `written` on; a loop goes on from the file's start.
  void Decode(float* out, std::size_t count);
  bool OpenDecoder();
  // The frame before which the ring holds this generation's frames; 0 while it holds none.
  std::size_t ReadyEnd() const;

  const std::shared_ptr<const StreamedSound> sound;
  const bool loop;
  const int sampleRate;
  std::vector<float> ring;

  // Each packs a restart's generation above a stream frame (frames count on through the passes of a loop).
  std::atomic<std::uint64_t> wanted;  // the mixer's: the first frame it still needs from the ring
  std::atomic<std::uint64_t> ready;   // the decoder's: the ring holds the frames before this one

  // The mixer's side.
  std::uint64_t generation = 0;
  std::size_t next = 0;  // the stream frame the next Read starts at

  // The decoder's side.
  std::unique_ptr<SoundDecoder> decoder;
  bool broken = false;
  std::uint64_t decodedGeneration = 0;
  std::size_t written = 0;  // the stream frame the decoder writes next
  bool positioned = false;  // the decoder's file is at the frame `written` stands for
  std::vector<float> block;
};
