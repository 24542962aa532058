#include "audio/AudioBank.h"
#include "audio/SoundCache.h"
#include "support/CaptureStdout.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

// Sound file names that once reached the decoder from outside the audio folder: "../../dev/zero" was read
// for ever. The inputs are in tests/fixtures/fuzz/.
namespace
{
const std::string Bank = std::string(HULLRUN_FIXTURES) + "/fuzz/audio/leaving.bank";

std::string Refusal(const std::string& event, const std::string& file)
{
  return "Audio error: malformed bank " + Bank + ": event \"" + event + "\": the sound file \"" + file +
         "\" is not inside the audio folder\n";
}
}

TEST(AudioBankRegressionTest, SoundFilesOutsideTheAudioFolderLeaveTheirEventOut)
{
  AudioBank bank;
  CaptureStdout capture;
  ASSERT_TRUE(bank.Load(Bank));
  // Events come in the order of their paths.
  EXPECT_EQ(capture.Text(), Refusal("event:/Fuzz/absolute", "/dev/zero") +
                              Refusal("event:/Fuzz/devZero", "../../dev/zero") +
                              Refusal("event:/Fuzz/nul", std::string("sfx/a.ogg\0/../../../dev/zero", 28)) +
                              Refusal("event:/Fuzz/upAndOut", "sfx/../../levels/Level1.lvl"));
  ASSERT_EQ(bank.events.size(), 1u);
  EXPECT_EQ(bank.events[0].path, "event:/Fuzz/inside");
}

// What reaches the cache anyway (a link in the folder to a device, a huge file) is refused before the decoder
// sees it, reported once, and plays as silence.
class UnreadableSoundTest : public testing::Test
{
protected:
  void ExpectRefused(const std::string& path)
  {
    SoundCache sounds(44100);
    CaptureStdout capture;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
      const SoundCache::Sound sound = sounds.Get(path);
      ASSERT_TRUE(sound.whole);
      EXPECT_EQ(sound.whole->Frames(), 0u);
    }
    EXPECT_EQ(capture.Text(), "Audio error: cannot read sound file " + path +
                                " (it is missing, not a plain file, or larger than 32 MiB)\n");
  }
};

TEST_F(UnreadableSoundTest, ADeviceIsNotRead)
{
  ExpectRefused("/dev/zero");
}

TEST_F(UnreadableSoundTest, AFileOverTheLimitIsNotRead)
{
  // One byte over the limit, without writing its bytes.
  const std::string path = testing::TempDir() + "hullrun_oversized.wav";
  std::ofstream(path, std::ios::binary) << "RIFF";
  std::filesystem::resize_file(path, SoundCache::MaxFileBytes + 1);
  ExpectRefused(path);
  std::filesystem::remove(path);
}
