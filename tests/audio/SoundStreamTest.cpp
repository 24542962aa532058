#include "audio/DecodedSource.h"
#include "audio/StreamTestSupport.h"

#include <cmath>
#include <filesystem>

namespace
{
const std::size_t Head = SoundCache::HeadFrames;

class SoundStreamTest : public AudioTest
{
protected:
  void SetUp() override
  {
    AudioTest::SetUp();
    WriteStreamSounds();
  }
};

struct FileCase
{
  const char* file;
  std::size_t frames;
};

const FileCase Files[] = {{"Resources/audio/noise.wav", NoiseFrames}, {"Resources/audio/chime.ogg", 26460}};
}

// Read in chunks that do not divide the sound, three passes long: the wraps of a loop and the end of a
// one-shot fall inside a chunk, and the head gives way to the ring inside one too.
TEST_F(SoundStreamTest, PlaysTheWholeDecodeSampleForSampleAcrossTheWrapsOfALoop)
{
  for (const FileCase& file : Files)
    for (const bool loop : {true, false})
    {
      const BothWays sound = LoadBothWays(file.file);
      ASSERT_EQ(sound.streamed->frames, file.frames) << file.file;
      ASSERT_EQ(sound.whole->Frames(), file.frames) << file.file;
      DecodedSource whole(sound.whole, loop);
      SoundStream stream(sound.streamed, loop, StreamRate);
      const std::size_t count = 3 * file.frames + 1000;
      const std::vector<float> expected = ReadFrames(whole, count, 1000);
      const std::vector<float> streamed = ReadFrames(stream, count, 1000, &stream);
      EXPECT_EQ(FirstDifferentFrame(streamed, expected), count) << file.file << (loop ? " looped" : " once");
    }
}

// A gap or a jump at the wrap would be a step far larger than the 441 Hz tone ever takes between frames.
TEST_F(SoundStreamTest, ALoopedToneRunsOnThroughItsWrapWithoutAClick)
{
  const BothWays sound = LoadBothWays("Resources/audio/tone.wav");
  SoundStream stream(sound.streamed, true, StreamRate);
  const std::size_t length = sound.streamed->frames;
  const std::vector<float> played = ReadFrames(stream, length + 2000, 1000, &stream);
  const float largestStep = 0.5f * 2.0f * 3.14159265f * 441.0f / 44100.0f + 1e-3f;
  for (std::size_t frame = length - 2000; frame < length + 1999; ++frame)
    ASSERT_LE(std::fabs(played[2 * (frame + 1)] - played[2 * frame]), largestStep) << "frame " << frame;
}

// Nobody decodes: the head plays, then silence, and reading never waits. Once the decoder has run, the
// stream is where it would have been had it never fallen behind, not where it stopped.
TEST_F(SoundStreamTest, AStarvedStreamPlaysSilenceAndCatchesUpInStep)
{
  for (const FileCase& file : Files)
  {
    const BothWays sound = LoadBothWays(file.file);
    DecodedSource whole(sound.whole, true);
    SoundStream stream(sound.streamed, true, StreamRate);
    const std::vector<float> expected = ReadFrames(whole, Head + 9000, 1000);

    const std::vector<float> starved = ReadFrames(stream, Head + 4000, 1000);
    EXPECT_EQ(FirstDifferentFrame(starved, expected), Head) << file.file;
    EXPECT_EQ(Peak(std::vector<float>(starved.begin() + 2 * Head, starved.end())), 0.0f) << file.file;

    // The decoder's next block is the one the stream needs next, not the frames it missed.
    ASSERT_TRUE(stream.Fill());
    EXPECT_EQ(stream.Buffered(), SoundStream::BlockFrames) << file.file;
    FillUp(stream);
    const std::vector<float> caughtUp = ReadFrames(stream, 5000, 1000);
    const std::vector<float> inStep(expected.begin() + 2 * (Head + 4000), expected.end());
    EXPECT_EQ(FirstDifferentFrame(caughtUp, inStep), 5000u) << file.file;
  }
}

TEST_F(SoundStreamTest, ARestartPlaysFromTheFirstFrameAndNeverWhatWasDecodedBefore)
{
  const BothWays sound = LoadBothWays("Resources/audio/noise.wav");
  DecodedSource whole(sound.whole, true);
  SoundStream stream(sound.streamed, true, StreamRate);
  const std::vector<float> expected = ReadFrames(whole, 20000, 1000);
  ReadFrames(stream, 15000, 1000, &stream);
  FillUp(stream);

  // The ring still holds frames from before the restart; until the decoder has run they must not sound.
  stream.Restart();
  const std::vector<float> restarted = ReadFrames(stream, Head + 1000, 1000);
  EXPECT_EQ(FirstDifferentFrame(restarted, expected), Head);
  EXPECT_EQ(Peak(std::vector<float>(restarted.begin() + 2 * Head, restarted.end())), 0.0f);

  stream.Restart();
  EXPECT_EQ(FirstDifferentFrame(ReadFrames(stream, 20000, 1000, &stream), expected), 20000u);
}

// The decoder fills a new stream before it is first started: that start plays from the ring at once.
TEST_F(SoundStreamTest, AStartBeforeAnyReadKeepsWhatTheDecoderPrepared)
{
  const BothWays sound = LoadBothWays("Resources/audio/noise.wav");
  DecodedSource whole(sound.whole, true);
  SoundStream stream(sound.streamed, true, StreamRate);
  FillUp(stream);
  EXPECT_EQ(stream.Buffered(), SoundStream::RingFrames);
  stream.Restart();
  EXPECT_EQ(stream.Buffered(), SoundStream::RingFrames);
  const std::size_t count = Head + SoundStream::RingFrames;
  EXPECT_EQ(FirstDifferentFrame(ReadFrames(stream, count, 1000), ReadFrames(whole, count, 1000)), count);
  EXPECT_EQ(stream.Buffered(), 0u);
}

// Mono files are heard on both sides, whether decoded whole or streamed.
TEST_F(SoundStreamTest, AMonoFileSoundsOnBothSides)
{
  std::filesystem::copy_file(std::string(HULLRUN_TESTS_ROOT) + "../Resources/audio/sfx/collision.ogg",
                             "Resources/audio/mono.ogg");
  WriteWav(
    "Resources/audio/mono.wav", 20000,
    [](std::size_t frame) { return std::make_pair(0.5f * std::sin(0.01f * static_cast<float>(frame)), 0.0f); }, 44100,
    1);
  for (const char* file : {"Resources/audio/mono.ogg", "Resources/audio/mono.wav"})
  {
    const BothWays sound = LoadBothWays(file);
    SoundStream stream(sound.streamed, false, StreamRate);
    for (const std::vector<float>& frames :
         {sound.whole->samples, ReadFrames(stream, sound.whole->Frames(), 1000, &stream)})
    {
      ASSERT_GT(Peak(frames), 0.1f) << file;
      for (std::size_t frame = 0; frame < frames.size() / 2; ++frame)
        ASSERT_EQ(frames[2 * frame], frames[2 * frame + 1]) << file << " frame " << frame;
    }
  }
}
