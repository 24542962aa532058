/*
 * Renders the mixer on the calling thread in device-sized buffers and splits the interleaved
 * result into left and right, waiting for the streams before each buffer.
 */
#include "audio/OfflineMix.h"

#include "audio/AudioDevice.h"
#include "audio/StreamTestSupport.h"

#include <algorithm>
#include <vector>

OfflineMix::OfflineMix(AudioSystem& audio) : audio(audio)
{
  EXPECT_EQ(audio.DeviceId(), 0u) << "the system has a sound device";
}

StereoFrames OfflineMix::Record(std::size_t count, const std::function<void()>& change)
{
  StereoFrames frames;
  if (change)
  {
    Render(frames, std::min(OutputCapture::LeadFrames, count));
    change();
  }
  // With a change and a count of 4096, 1024 frames precede it and 3072 follow. A count of 1024 or
  // less leaves none after it.
  Render(frames, count - frames.left.size());
  return frames;
}

void OfflineMix::Render(StereoFrames& frames, std::size_t count)
{
  std::vector<float> buffer;
  bool waiting = true;
  for (std::size_t done = 0; done < count; done += AudioDevice::BufferFrames)
  {
    const std::size_t length = std::min<std::size_t>(AudioDevice::BufferFrames, count - done);
    // After one failed wait the flag stays false, so the rest renders without further waits or
    // repeated failures.
    for (const auto& stream : audio.Streams())
      if (waiting && !WaitUntilBuffered(*stream, length))
      {
        ADD_FAILURE() << "a stream's decoder did not get " << length << " frames ahead of the mix";
        waiting = false;
      }
    buffer.resize(2 * length);
    audio.Mixer().Render(buffer.data(), static_cast<int>(length));
    for (std::size_t frame = 0; frame < length; ++frame)
    {
      frames.left.push_back(buffer[2 * frame]);
      frames.right.push_back(buffer[2 * frame + 1]);
    }
  }
}
