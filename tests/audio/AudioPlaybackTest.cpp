/*
 * Renders the audio system's mix in tests and compares the recorded samples with levels worked out
 * from known sounds and gains. A test describes its events as bank JSON, starts an offline system
 * from it, calls PlayEvent and then Update, and records stretches of the mix. A change under test
 * is usually passed to Record as a callback, so that one recording holds the sound on both sides
 * of it. Measurements of a settled level skip the start of a stretch, because a change needs time
 * to take hold. The tests built on PlaybackTest run twice, once for each way of decoding.
 */
#include "audio/OfflineMix.h"
#include "support/CaptureStdout.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace
{
const std::size_t Buffer = 1024;  // frames per buffer of the mix
// Lengths above which sounds are streamed: the game's, and 0 for every sound longer than a stream's head.
const double Whole = SoundCache::StreamAboveSeconds;
const double Streamed = 0.0;

// Gives one member of the "events" object, without outer braces or a trailing comma, so callers
// join several with "," before handing them to Bank. Path and file go in unescaped and must not
// hold quotes or backslashes. The fade is in seconds.
std::string LoopEvent(const std::string& path, const std::string& file, const std::string& bus, float fadeOut)
{
  return "\"" + path + "\": {\"bus\": \"" + bus + "\", \"fadeOut\": " + std::to_string(fadeOut) +
         ", \"layers\": [{\"file\": \"" + file + "\", \"loop\": true}]}";
}

// Declares both buses whether or not an event uses them, so a test can name either one. The events
// text is pasted between braces as it stands and must be a comma-separated list of members.
std::string Bank(const std::string& events)
{
  return "{\"buses\": [\"bus:/Music\", \"bus:/SFX\"], \"events\": {" + events + "}}";
}
}

// Behaviour that must not change when an event's sounds are streamed instead of decoded whole.
class PlaybackTest : public AudioTest, public testing::WithParamInterface<double>
{
};

INSTANTIATE_TEST_SUITE_P(Decoding, PlaybackTest, testing::Values(Whole, Streamed),
                         [](const testing::TestParamInfo<double>& info) {
                           // Test names must differ within a suite, so this relies on the game's
                           // limit being above 0; otherwise both cases would be called "Streamed".
                           return std::string(info.param > 0.0 ? "Whole" : "Streamed");
                         });

TEST_P(PlaybackTest, AnEventIsHeardOnlyAfterPlayEvent)
{
  auto audio = StartOfflineAudio(Bank(LoopEvent("event:/Test/tone", "tone.wav", "bus:/SFX", 0.0f)), GetParam());
  ASSERT_TRUE(audio->IsOn());
  OfflineMix mix(*audio);
  // Exactly zero, with no tolerance: nothing has been played yet, so there is no signal whose
  // rounding would need one.
  EXPECT_EQ(Peak(mix.Record(4 * Buffer).left), 0.0f);

  audio->PlayEvent("event:/Test/tone");
  audio->Update();
  const auto heard = mix.Record(8 * Buffer);
  // A sine of peak 0.5 has an RMS of 0.5 / sqrt(2) = 0.354. The window of 6144 frames holds about
  // 61 periods of 100 frames, so the part period at its end hardly moves the result.
  EXPECT_NEAR(Rms(heard.left, 2 * Buffer, 8 * Buffer), 0.5f / std::sqrt(2.0f), 0.01f);
  EXPECT_NEAR(Rms(heard.right, 2 * Buffer, 8 * Buffer), 0.5f / std::sqrt(2.0f), 0.01f);
  EXPECT_TRUE(audio->IsEventPlaying("event:/Test/tone"));
}

TEST_P(PlaybackTest, OggVorbisFilesAreDecodedAndPlayed)
{
  // The relative target works because the fixture has already made the scratch directory the
  // working directory. The copy has to be there before the event that names it is played.
  std::filesystem::copy_file(std::string(HULLRUN_FIXTURES) + "/audio/chime.ogg", "Resources/audio/chime.ogg");
  auto audio = StartOfflineAudio(Bank(LoopEvent("event:/Test/chime", "chime.ogg", "bus:/SFX", 0.0f)), GetParam());
  OfflineMix mix(*audio);
  audio->PlayEvent("event:/Test/chime");
  audio->Update();
  // Only a level is asked for, not particular samples: silence from a failed decode stays below
  // 0.05.
  EXPECT_GT(Rms(mix.Record(8 * Buffer).left, 2 * Buffer, 8 * Buffer), 0.05f);
}

TEST_P(PlaybackTest, PlayingTwiceRestartsTheOneInstanceInsteadOfLayering)
{
  auto audio = StartOfflineAudio(Bank(LoopEvent("event:/Test/ramp", "ramp.wav", "bus:/SFX", 0.0f)), GetParam());
  OfflineMix mix(*audio);
  audio->PlayEvent("event:/Test/ramp");
  audio->Update();
  // 12 buffers bring the left side to 0.5 * 12288 / 44100 = 0.139, so a restart falls by much more
  // than the 0.05 counted as a drop below. Together with the next 8 buffers this stays within the
  // one-second file, so the loop's own wrap cannot add a second drop.
  mix.Record(12 * Buffer);  // well up the ramp

  const auto restarted = mix.Record(8 * Buffer, [&] {
    audio->PlayEvent("event:/Test/ramp");
    audio->Update();
  });
  // One copy gives 0.25 on the right; a second, layered copy would add up to 0.5.
  EXPECT_NEAR(Peak(restarted.right), 0.25f, 1e-4f);
  // The left ramp falls back to its start once, where the instance starts over.
  std::size_t drops = 0;
  for (std::size_t i = 1; i < restarted.left.size(); ++i)
    if (restarted.left[i] < restarted.left[i - 1] - 0.05f)
    {
      ++drops;
      // Under 0.01 means within the first 882 frames of the ramp, so the fall really leads to the
      // start of the sound and not just to a lower point in it.
      EXPECT_LT(restarted.left[i], 0.01f);
    }
  EXPECT_EQ(drops, 1u);
}

// One way of stopping, with the bounds on how many frames the level may spend on its way down.
// Equal bounds of 0 ask for a cut from one frame to the next.
struct StopCase
{
  bool immediate;
  float fadeOut;
  std::size_t minimumDecayFrames;  // frames strictly between loud and silent
  std::size_t maximumDecayFrames;
  double streamAboveSeconds;
};

class StopTest : public AudioTest, public testing::WithParamInterface<StopCase>
{
};

// Uses a sound of constant 0.5, so any change in level comes from the stop alone. The recording
// runs for 20480 frames: one buffer before the stop, up to 8820 frames of fade, and the rest must
// be silent.
TEST_P(StopTest, AFadingStopDecaysAndAnImmediateStopCuts)
{
  const StopCase& stop = GetParam();
  auto audio = StartOfflineAudio(Bank(LoopEvent("event:/Test/both", "both.wav", "bus:/SFX", stop.fadeOut)),
                                 stop.streamAboveSeconds);
  OfflineMix mix(*audio);
  audio->PlayEvent("event:/Test/both");
  audio->Update();
  // Lets the event reach its steady level first, so that no rise at the start can be taken for
  // part of the decay.
  mix.Record(4 * Buffer);
  const auto after = mix.Record(20 * Buffer, [&] {
    audio->StopEvent("event:/Test/both", stop.immediate);
    audio->Update();
  });

  std::size_t between = 0;
  for (std::size_t i = 1; i < after.left.size(); ++i)
  {
    // The level may only hold or fall; the small allowance is for rounding. A click, a restart or
    // a fade that begins from the wrong gain would show up as a rise.
    EXPECT_LE(after.left[i], after.left[i - 1] + 1e-6f) << "the level rose again at frame " << i;
    // A linear fade from 0.5 spends 0.48 / 0.5 = 96% of its length between these limits. For 0.2 s
    // that is 0.96 * 8820 = 8467 frames, inside the accepted 8300 to 8820.
    if (after.left[i] > 0.01f && after.left[i] < 0.49f)
      ++between;
  }
  EXPECT_GE(between, stop.minimumDecayFrames);
  EXPECT_LE(between, stop.maximumDecayFrames);
  EXPECT_EQ(after.left.back(), 0.0f);
  // A fade that has run out must also end the event, not leave it playing at zero gain.
  EXPECT_FALSE(audio->IsEventPlaying("event:/Test/both"));
}

INSTANTIATE_TEST_SUITE_P(
  Stops, StopTest,
  testing::Values(StopCase{true, 0.2f, 0, 0, Whole},         // a cut, even with a fade authored
                  StopCase{false, 0.0f, 0, 0, Whole},        // nothing authored: a cut
                  StopCase{false, 0.2f, 8300, 8820, Whole},  // 0.2 s of linear decay
                  StopCase{true, 0.2f, 0, 0, Streamed},      // the same with the sound streamed
                  StopCase{false, 0.2f, 8300, 8820, Streamed}),
  [](const testing::TestParamInfo<StopCase>& info) {
    // Joins the three choices into a name. Only streamed cases get a suffix, which keeps them
    // apart from the whole-sound cases with the same stop and fade.
    return std::string(info.param.immediate ? "Immediate" : "AllowFade") +
           (info.param.fadeOut > 0.0f ? "Authored" : "NoneAuthored") +
           (info.param.streamAboveSeconds > 0.0 ? "" : "Streamed");
  });

TEST_P(PlaybackTest, AParameterCrossfadesTheLayers)
{
  // The left curve lists its points from high to low and the right one from low to high. The
  // expected levels hold only if both are read by parameter value, whatever the order in the bank.
  auto audio = StartOfflineAudio(Bank(R"("event:/Test/cross": {"bus": "bus:/Music", "parameters": {"Intensity": 0},
      "layers": [
        {"file": "left.wav", "loop": true, "curves": [{"parameter": "Intensity", "points": [[1, 0], [0, 1]]}]},
        {"file": "right.wav", "loop": true, "gain": 0.5,
         "curves": [{"parameter": "Intensity", "points": [[0, 0], [1, 1]]}]}]})"), GetParam());
  OfflineMix mix(*audio);
  audio->PlayEvent("event:/Test/cross");
  audio->Update();

  // A parameter value with the levels it must give. At 0.25 the left curve yields 0.75, so 0.5 *
  // 0.75 = 0.375; the right yields 0.25, so 0.5 * 0.25 * 0.5 = 0.0625.
  struct Balance
  {
    float intensity;
    float left;
    float right;
  };
  // Curves clamp beyond their ends; the right layer's own gain of 0.5 scales its curve.
  for (const Balance& balance : {Balance{0.0f, 0.5f, 0.0f}, Balance{0.25f, 0.375f, 0.0625f},
                                 Balance{1.0f, 0.0f, 0.25f}, Balance{7.0f, 0.0f, 0.25f}, Balance{-3.0f, 0.5f, 0.0f}})
  {
    audio->SetEventParameter(balance.intensity, "event:/Test/cross", "Intensity");
    audio->Update();
    const auto mixed = mix.Record(4 * Buffer);
    // Only the fourth buffer is measured, which leaves three for the gains to move from the
    // previous row's values.
    EXPECT_NEAR(Mean(mixed.left, 3 * Buffer, 4 * Buffer), balance.left, 1e-4f) << balance.intensity;
    EXPECT_NEAR(Mean(mixed.right, 3 * Buffer, 4 * Buffer), balance.right, 1e-4f) << balance.intensity;
  }
}

TEST_F(AudioTest, ANaNParameterIsRefusedAndTheMixStaysClean)
{
  auto audio = StartOfflineAudio(Bank(R"("event:/Test/cross": {"bus": "bus:/Music", "parameters": {"Intensity": 0},
      "layers": [{"file": "left.wav", "loop": true,
                  "curves": [{"parameter": "Intensity", "points": [[0, 1], [1, 0]]}]}]})"));
  OfflineMix mix(*audio);
  audio->PlayEvent("event:/Test/cross");
  // Sets a value different from the bank's default of 0, so the final level tells a kept value
  // from one reset to the default.
  audio->SetEventParameter(0.5f, "event:/Test/cross", "Intensity");
  audio->Update();
  mix.Record(2 * Buffer);

  std::string log;
  const auto mixed = mix.Record(4 * Buffer, [&] {
    // The capture covers only the change, and its text is copied out while the object still
    // exists.
    CaptureStdout output;
    audio->SetEventParameter(NAN, "event:/Test/cross", "Intensity");
    // A restart takes the layer gains at once, so a NaN kept by the event would sound from here on.
    audio->PlayEvent("event:/Test/cross");
    audio->Update();
    log = output.Text();
  });
  // Comparing the whole text also proves that the message comes once and that neither the restart
  // nor the update prints another.
  EXPECT_EQ(log, "Audio error: parameter \"Intensity\" of event \"event:/Test/cross\" set to no number\n");
  // An assertion, so the loop ends at the first bad sample instead of reporting thousands of them.
  for (float value : mixed.left)
    ASSERT_TRUE(std::isfinite(value));
  // The refused NaN leaves 0.5 in place: the curve gives 0.5 there, and 0.5 * 0.5 = 0.25. A fall
  // back to the default would give 0.5.
  EXPECT_NEAR(Mean(mixed.left, 3 * Buffer, 4 * Buffer), 0.25f, 1e-4f);
}

TEST_F(AudioTest, AParameterWithASeekSpeedMovesToItsNewValueAtThatSpeed)
{
  // "Rise" moves two units a second; "Snap", without a seek speed, moves at once.
  auto audio = StartOfflineAudio(Bank(R"("event:/Test/seek": {"bus": "bus:/SFX",
      "parameters": {"Rise": 0, "Snap": 0}, "seekSpeeds": {"Rise": 2},
      "layers": [{"file": "left.wav", "loop": true, "curves": [{"parameter": "Rise", "points": [[0, 0], [1, 1]]}]},
                 {"file": "right.wav", "loop": true, "curves": [{"parameter": "Snap", "points": [[0, 0], [1, 1]]}]}]})"));
  OfflineMix mix(*audio);
  audio->PlayEvent("event:/Test/seek");
  audio->Update();
  mix.Record(2 * Buffer);
  const std::size_t quarterSecond = 44100 / 4;
  // The last buffer covers roughly 0.227 to 0.25 s after the change, in which "Rise" goes from
  // 0.45 to 0.5. Times the file's 0.5 that averages about 0.24, and the tolerance of 0.03 takes in
  // the difference from 0.25.
  const auto rising = mix.Record(quarterSecond + Buffer, [&] {
    audio->SetEventParameter(1.0f, "event:/Test/seek", "Rise");
    audio->SetEventParameter(1.0f, "event:/Test/seek", "Snap");
    audio->Update();
  });
  // The change lands after the recording's first buffer; a quarter of a second on, "Rise" is half way.
  EXPECT_NEAR(Mean(rising.left, quarterSecond, quarterSecond + Buffer), 0.25f, 0.03f);
  EXPECT_NEAR(Mean(rising.right, 3 * Buffer, 4 * Buffer), 0.5f, 1e-3f) << "without a seek speed, at once";
  // The second half of the way takes another 11025 frames, or 10.8 buffers, so the twelfth buffer
  // is the first to lie wholly after the arrival.
  EXPECT_NEAR(Mean(mix.Record(12 * Buffer).left, 11 * Buffer, 12 * Buffer), 0.5f, 1e-3f) << "and then all the way";

  // Set while the event is stopped, a value is where a fresh start begins.
  audio->StopEvent("event:/Test/seek", true);
  // "Rise" stands at 1 here. Had the new start moved down from there at two units a second, the
  // measured buffer would still be above 0.4 instead of silent.
  audio->SetEventParameter(0.0f, "event:/Test/seek", "Rise");
  audio->PlayEvent("event:/Test/seek");
  audio->Update();
  EXPECT_NEAR(Mean(mix.Record(2 * Buffer).left, Buffer, 2 * Buffer), 0.0f, 1e-3f);
}

TEST_F(AudioTest, HeldEventsWaitWhereTheyAreAndGoOnFromThereWhileTheOthersPlayOn)
{
  // The held events sound on the left and the music on the right, so each channel shows one kind
  // of behaviour on its own.
  auto audio = StartOfflineAudio(Bank(R"("event:/Test/line": {"bus": "bus:/SFX", "holds": true,
      "layers": [{"file": "ramp.wav", "loop": true}]},
    "event:/Test/later": {"bus": "bus:/SFX", "holds": true, "layers": [{"file": "left.wav", "loop": true}]},)" +
                                      LoopEvent("event:/Test/music", "right.wav", "bus:/Music", 0.0f)));
  OfflineMix mix(*audio);
  audio->PlayEvent("event:/Test/line");
  audio->PlayEvent("event:/Test/music");
  audio->Update();
  const auto before = mix.Record(4 * Buffer);
  const auto held = mix.Record(4 * Buffer, [&] {
    audio->HoldEvents(true);
    audio->Update();
  });
  // The change lands after the recording's first buffer, and the held event fades out within the second.
  EXPECT_EQ(Peak(std::vector<float>(held.left.begin() + 2 * Buffer, held.left.end())), 0.0f);
  EXPECT_NEAR(Mean(held.right, 2 * Buffer, 4 * Buffer), 0.5f, 1e-3f) << "an event that does not hold plays on";
  // Held is not stopped: the event still counts as playing while it is silent.
  EXPECT_TRUE(audio->IsEventPlaying("event:/Test/line"));

  // Loaded while the others are held, one that holds starts held.
  audio->PlayEvent("event:/Test/later");
  audio->Update();
  // Silence on the left covers both held events, since "later" would add a steady 0.5 as soon as
  // it sounded.
  EXPECT_EQ(Peak(mix.Record(2 * Buffer).left), 0.0f);

  // Removed before the release, so that the left channel afterwards carries the ramp alone and can
  // be compared with where it was held.
  audio->StopEvent("event:/Test/later", true);
  const auto resumed = mix.Record(2 * Buffer, [&] {
    audio->HoldEvents(false);
    audio->Update();
  });
  // The ramp rises 0.5 a second: it goes on from where it was held (faded in again over 10 ms and a buffer
  // on, 0.017 higher), not from where it would have got to through the six buffers it waited (0.07 higher).
  const float heldAt = held.left[Buffer - 1];
  // The frame just before the hold lies beyond the earlier recording, which shows that the ramp
  // was still moving until then.
  EXPECT_GT(heldAt, before.left.back());
  // The 10 ms are 441 frames; with a buffer of 1024 that makes 1465 frames, and 0.5 * 1465 / 44100
  // = 0.0166. The tolerance of 0.005 is well short of the 0.07 that running on would add.
  EXPECT_NEAR(resumed.left.back(), heldAt + 0.017f, 0.005f);
}

TEST_F(AudioTest, AGlobalParameterReachesEveryEventThatHasItNowAndWhenLoadedLater)
{
  // Builds a looping event whose gain is 1 at "Pause" 0 and 0 at "Pause" 1, so the parameter alone
  // decides whether it is heard.
  const auto listening = [](const char* path, const char* file) {
    return "\"" + std::string(path) +
           "\": {\"bus\": \"bus:/SFX\", \"parameters\": {\"Pause\": 0}, \"layers\": [{\"file\": \"" + file +
           "\", \"loop\": true, \"curves\": [{\"parameter\": \"Pause\", \"points\": [[0, 1], [1, 0]]}]}]}";
  };
  auto audio = StartOfflineAudio(Bank(listening("event:/Test/listens", "right.wav") + "," +
                                      LoopEvent("event:/Test/deaf", "left.wav", "bus:/SFX", 0.0f) + "," +
                                      listening("event:/Test/later", "both.wav")));
  OfflineMix mix(*audio);
  audio->PlayEvent("event:/Test/listens");
  audio->PlayEvent("event:/Test/deaf");
  audio->Update();
  std::string log;
  const auto paused = mix.Record(4 * Buffer, [&] {
    CaptureStdout output;
    audio->SetGlobalParameter(1.0f, "Pause");
    audio->Update();
    log = output.Text();
  });
  EXPECT_EQ(log, "") << "an event without the parameter is no fault";
  EXPECT_NEAR(Mean(paused.right, 3 * Buffer, 4 * Buffer), 0.0f, 1e-4f);
  EXPECT_NEAR(Mean(paused.left, 3 * Buffer, 4 * Buffer), 0.5f, 1e-4f) << "the event without it plays on";

  // Loaded only now, after the parameter was set.
  audio->StopEvent("event:/Test/deaf", true);
  // With "deaf" stopped, only "later" could sound on the left. Its own default for "Pause" is 0,
  // which would give 0.5, so silence means that the global value replaced it on loading.
  audio->PlayEvent("event:/Test/later");
  audio->Update();
  EXPECT_NEAR(Mean(mix.Record(4 * Buffer).left, 3 * Buffer, 4 * Buffer), 0.0f, 1e-4f);

  const auto resumed = mix.Record(4 * Buffer, [&] {
    CaptureStdout output;
    // The NaN comes before the valid value, so the resumed levels show that a refusal does not
    // block the next setting.
    audio->SetGlobalParameter(NAN, "Pause");
    audio->SetGlobalParameter(0.0f, "Pause");
    audio->Update();
    log = output.Text();
  });
  EXPECT_EQ(log, "Audio error: global parameter \"Pause\" set to no number\n");
  EXPECT_NEAR(Mean(resumed.left, 3 * Buffer, 4 * Buffer), 0.5f, 1e-4f);
  EXPECT_NEAR(Mean(resumed.right, 3 * Buffer, 4 * Buffer), 1.0f, 1e-4f) << "both.wav and right.wav";
}

TEST_P(PlaybackTest, BusAndMasterVolumesScaleTheOutput)
{
  auto audio = StartOfflineAudio(Bank(LoopEvent("event:/Test/effects", "left.wav", "bus:/SFX", 0.0f) + "," +
                               LoopEvent("event:/Test/music", "right.wav", "bus:/Music", 0.0f)), GetParam());
  OfflineMix mix(*audio);
  audio->PlayEvent("event:/Test/effects");
  audio->PlayEvent("event:/Test/music");
  audio->Update();

  // One row of settings. The fade defaults to 1, so rows that leave it out test the volumes alone.
  struct Volumes
  {
    float master;
    float effects;
    float music;
    float fade = 1.0f;
  };
  for (const Volumes& volumes : {Volumes{1.0f, 1.0f, 1.0f}, Volumes{0.5f, 1.0f, 1.0f}, Volumes{1.0f, 0.5f, 1.0f},
                                 Volumes{1.0f, 1.0f, 0.25f}, Volumes{0.5f, 0.5f, 0.0f}, Volumes{0.0f, 1.0f, 1.0f},
                                 Volumes{1.0f, 1.0f, 1.0f, 0.5f}, Volumes{0.5f, 1.0f, 0.5f, 0.5f},
                                 Volumes{1.0f, 1.0f, 1.0f, 0.0f}})
  {
    audio->SetMasterVolume(volumes.master);
    audio->SetFade(volumes.fade);
    audio->SetBusVolume("bus:/SFX", volumes.effects);
    audio->SetBusVolume("bus:/Music", volumes.music);
    audio->Update();
    // The getters return what was set, not the product: with master and fade both at 0.5, the
    // master volume still reads 0.5.
    EXPECT_FLOAT_EQ(audio->GetMasterVolume(), volumes.master);
    EXPECT_FLOAT_EQ(audio->GetBusVolume("bus:/SFX"), volumes.effects);
    EXPECT_FLOAT_EQ(audio->GetBusVolume("bus:/Music"), volumes.music);
    const auto mixed = mix.Record(4 * Buffer);
    EXPECT_FLOAT_EQ(audio->GetFade(), volumes.fade);
    // Fade and master multiply. For the row 0.5, 1, 0.5 with fade 0.5 this is 0.25, so the left
    // gives 0.5 * 0.25 = 0.125 and the right half of that, 0.0625.
    const float master = volumes.master * volumes.fade;
    EXPECT_NEAR(Mean(mixed.left, 3 * Buffer, 4 * Buffer), 0.5f * master * volumes.effects, 1e-4f);
    EXPECT_NEAR(Mean(mixed.right, 3 * Buffer, 4 * Buffer), 0.5f * master * volumes.music, 1e-4f);
  }
}

TEST_F(AudioTest, LoudSoundsTogetherAreTurnedDownInsteadOfCutOffAtFullScale)
{
  // On the left: two steady halves and a tone of half scale, so the crests reach one and a half.
  auto audio = StartOfflineAudio(Bank(LoopEvent("event:/Test/tone", "tone.wav", "bus:/SFX", 0.0f) + "," +
                                      LoopEvent("event:/Test/left", "left.wav", "bus:/SFX", 0.0f) + "," +
                                      LoopEvent("event:/Test/both", "both.wav", "bus:/Music", 0.0f)));
  OfflineMix mix(*audio);
  for (const char* event : {"event:/Test/tone", "event:/Test/left", "event:/Test/both"})
    audio->PlayEvent(event);
  audio->Update();
  const auto mixed = mix.Record(8 * Buffer);
  int flatPairs = 0;
  // Starts one past the settled point because each step also looks at the frame before. A single
  // frame may touch full scale at a crest, but two in a row mean a flat top; plain clipping would
  // flatten about half of each 100-frame period.
  for (std::size_t i = 2 * Buffer + 1; i < mixed.left.size(); ++i)
    flatPairs += mixed.left[i] >= 0.9999f && mixed.left[i - 1] >= 0.9999f ? 1 : 0;
  EXPECT_LE(Peak(mixed.left), 1.0f);
  // The lower bound keeps the level from being turned down further than the peaks require.
  EXPECT_GT(Peak(mixed.left), 0.98f);
  EXPECT_EQ(flatPairs, 0) << "the tone's crests were cut off flat";
}

TEST_F(AudioTest, VolumesStayBetweenSilenceAndFull)
{
  auto audio = StartOfflineAudio(Bank(LoopEvent("event:/Test/effects", "left.wav", "bus:/SFX", 0.0f)));
  // NaN compares false with both limits, so it needs an outcome of its own, silence. No Update
  // comes between setting and reading: the limits apply as soon as the volume is set.
  for (const auto& [asked, kept] : std::vector<std::pair<float, float>>{{-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}})
  {
    audio->SetMasterVolume(asked);
    audio->SetBusVolume("bus:/SFX", asked);
    EXPECT_EQ(audio->GetMasterVolume(), kept);
    EXPECT_EQ(audio->GetBusVolume("bus:/SFX"), kept);
  }
}

TEST_P(PlaybackTest, MasterPauseSilencesAndResumesWhereItStopped)
{
  auto audio = StartOfflineAudio(Bank(LoopEvent("event:/Test/ramp", "ramp.wav", "bus:/SFX", 0.0f)), GetParam());
  OfflineMix mix(*audio);
  audio->PlayEvent("event:/Test/ramp");
  audio->Update();
  mix.Record(4 * Buffer);

  const auto paused = mix.Record(8 * Buffer, [&] {
    audio->SetMasterPaused(true);
    audio->Update();
  });
  EXPECT_TRUE(audio->IsMasterPaused());
  // The last frame sounded before the pause took hold.
  float lastHeard = 0.0f;
  // The ramp is zero only at its very first frame, which has long passed, so a zero here means
  // silence and the last non-zero value is where the sound stopped.
  for (float value : paused.left)
    if (value != 0.0f)
      lastHeard = value;
  EXPECT_EQ(Peak(std::vector<float>(paused.left.begin() + 4 * Buffer, paused.left.end())), 0.0f);

  const auto resumed = mix.Record(4 * Buffer, [&] {
    audio->SetMasterPaused(false);
    audio->Update();
  });
  EXPECT_FALSE(audio->IsMasterPaused());
  std::size_t first = 0;
  // Steps over the silent frames that come before the resume takes hold; the assertion after it
  // keeps the index valid if nothing sounds at all.
  while (first < resumed.left.size() && resumed.left[first] == 0.0f)
    ++first;
  ASSERT_LT(first, resumed.left.size());
  // The ramp rises 0.5 per second: had it run on while paused it would be 8 buffers (0.09) further up.
  ASSERT_GT(lastHeard, 0.0f);
  // The tolerance of 0.001 corresponds to about 88 frames of the ramp, far less than one buffer.
  EXPECT_NEAR(resumed.left[first], lastHeard, 0.001f);
}

TEST_P(PlaybackTest, AOneShotEndsWithItsLongestLayerAndLoopingLayersStopWithIt)
{
  // The shared sounds last a second, longer than this recording, so the one-shot gets its own file
  // of 2048 frames. It is on the left, which leaves the right channel to the looping layer.
  WriteWav("Resources/audio/short.wav", 2 * Buffer, [](std::size_t) { return std::make_pair(0.25f, 0.0f); });
  auto audio = StartOfflineAudio(Bank(R"("event:/Test/shot": {"bus": "bus:/SFX", "layers": [
      {"file": "short.wav"}, {"file": "right.wav", "loop": true}]})"), GetParam());
  OfflineMix mix(*audio);
  audio->PlayEvent("event:/Test/shot");
  audio->Update();
  const auto played = mix.Record(12 * Buffer);
  // The loop would go on by itself. Its silence in the last four buffers, well after the short
  // layer's two, shows that the event's end stopped it.
  EXPECT_EQ(Peak(std::vector<float>(played.right.end() - 4 * Buffer, played.right.end())), 0.0f);
  // Guards against passing for the wrong reason: the looping layer must have been heard at its
  // full level before it ended.
  EXPECT_NEAR(Peak(played.right), 0.5f, 1e-4f);
  EXPECT_FALSE(audio->IsEventPlaying("event:/Test/shot"));
}
