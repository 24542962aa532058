#pragma once

#include "audio/AudioTestSupport.h"

#include <cstddef>
#include <functional>

// The mix of an offline audio system (StartOfflineAudio), rendered on the test's thread as fast as the CPU
// goes, a device's buffer at a time. Before each buffer the streams' decoder thread is let get that far
// ahead, as a device's real-time pace lets it, so a streamed sound mixes the same on every run however busy
// the machine is. (A streamed one-shot within a buffer of its end never holds a whole buffer more, so the
// sounds mixed here loop or are decoded whole.)
class OfflineMix
{
public:
  // A system with a device would have the device's thread render the same mix at the same time.
  explicit OfflineMix(AudioSystem& audio);

  // The next count frames of the mix. As with OutputCapture::Record, a change is made once the first
  // OutputCapture::LeadFrames are mixed: between two buffers, where the game's changes reach a device's mix.
  StereoFrames Record(std::size_t count, const std::function<void()>& change = {});

private:
  void Render(StereoFrames& frames, std::size_t count);

  AudioSystem& audio;
};
