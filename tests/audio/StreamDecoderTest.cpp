#include "audio/StreamDecoder.h"
#include "audio/DecodedSource.h"
#include "audio/StreamTestSupport.h"

namespace
{
class StreamDecoderTest : public AudioTest
{
protected:
  void SetUp() override
  {
    AudioTest::SetUp();
    WriteStreamSounds();
  }
};
}

// The thread tops the ring up while the test reads it as the mixer would, and when the decoder goes its
// thread ends and lets go of the streams.
TEST_F(StreamDecoderTest, ItsThreadKeepsAStreamAheadAndEndsWithIt)
{
  const BothWays sound = LoadBothWays("Resources/audio/noise.wav");
  DecodedSource whole(sound.whole, true);
  auto stream = std::make_shared<SoundStream>(sound.streamed, true, StreamRate);
  const std::weak_ptr<SoundStream> watched = stream;
  const int threadsBefore = ThreadCount();
  {
    StreamDecoder decoder;
    decoder.Add(stream);
    ASSERT_TRUE(WaitUntilBuffered(*stream, SoundStream::RingFrames));
    const std::size_t chunk = 1000;
    for (std::size_t done = 0; done < 3 * NoiseFrames; done += chunk)
    {
      if (done + chunk > SoundCache::HeadFrames)
      {
        ASSERT_TRUE(WaitUntilBuffered(*stream, chunk)) << "frame " << done;
      }
      std::vector<float> expected(2 * chunk);
      std::vector<float> streamed(2 * chunk);
      whole.Read(expected.data(), chunk);
      stream->Read(streamed.data(), chunk);
      ASSERT_EQ(FirstDifferentFrame(streamed, expected), chunk) << "frame " << done;
    }
    EXPECT_EQ(ThreadCount(), threadsBefore + 1);
    stream.reset();
  }
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(ThreadCount(), threadsBefore);
}
