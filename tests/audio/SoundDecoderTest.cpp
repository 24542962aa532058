#include "audio/SoundDecoder.h"
#include "audio/AudioTestSupport.h"
#include "objects/JsonFile.h"

#include <algorithm>

namespace
{
constexpr int MixerRate = 44100;
constexpr std::size_t FileFrames = 3000;

// File frame i reads as i / 32768 on the left and (FileFrames - i) / 32768 on the right: 16-bit samples
// as SDL converts them, so the straight line between two frames is known exactly.
std::unique_ptr<SoundDecoder> OpenLine(int fileRate, std::string& bytes)
{
  WriteWav(
    "Resources/audio/line.wav", FileFrames,
    [](std::size_t frame) {
      return std::make_pair(static_cast<float>(frame) / 32767.0f, static_cast<float>(FileFrames - frame) / 32767.0f);
    },
    fileRate);
  EXPECT_TRUE(ReadFileBytes("Resources/audio/line.wav", 1u << 20, bytes));
  std::string fault;
  std::unique_ptr<SoundFileReader> file = SoundFileReader::Open(bytes, fault);
  EXPECT_TRUE(file) << fault;
  return file ? std::make_unique<SoundDecoder>(std::move(file), MixerRate) : nullptr;
}

std::vector<float> ReadToTheEnd(SoundDecoder& decoder)
{
  std::vector<float> frames;
  std::vector<float> chunk(2 * 333);
  while (const std::size_t got = decoder.Read(chunk.data(), 333))
    frames.insert(frames.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(2 * got));
  return frames;
}
}

class SoundDecoderTest : public AudioTest, public testing::WithParamInterface<int>
{
};

// Each mixer frame j lies j * fileRate / mixerRate file frames in, between the two file frames around it;
// past the last file frame the line holds its value. A seek lands on the very samples a read gets to.
TEST_P(SoundDecoderTest, MeetsTheMixerRateAlongStraightLinesAndSeeksExactly)
{
  const int fileRate = GetParam();
  std::string bytes;
  std::unique_ptr<SoundDecoder> decoder = OpenLine(fileRate, bytes);
  ASSERT_TRUE(decoder);
  const std::size_t frames = (FileFrames * MixerRate + static_cast<std::size_t>(fileRate) - 1) / fileRate;
  ASSERT_EQ(decoder->Frames(), frames);
  const std::vector<float> read = ReadToTheEnd(*decoder);
  ASSERT_EQ(read.size(), 2 * frames);
  for (std::size_t frame = 0; frame < frames; ++frame)
  {
    const double along = std::min(static_cast<double>(frame) * fileRate / MixerRate, FileFrames - 1.0);
    ASSERT_NEAR(read[2 * frame], along / 32768.0, 1e-6) << "frame " << frame;
    ASSERT_NEAR(read[2 * frame + 1], (FileFrames - along) / 32768.0, 1e-6) << "frame " << frame;
  }

  for (const std::size_t from : {std::size_t{1}, std::size_t{777}, frames / 2, frames - 3, std::size_t{0}})
  {
    ASSERT_TRUE(decoder->Seek(from)) << from;
    const std::vector<float> sought = ReadToTheEnd(*decoder);
    EXPECT_TRUE(
      std::equal(sought.begin(), sought.end(), read.begin() + static_cast<std::ptrdiff_t>(2 * from), read.end()))
      << "from " << from;
  }
}

INSTANTIATE_TEST_SUITE_P(FileRates, SoundDecoderTest, testing::Values(11025, 22050, 44100, 48000, 96000),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Hz"; });
