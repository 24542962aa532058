#include "audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
constexpr int Rate = 44100;
constexpr int Buffer = 512;
constexpr float TwoPi = 6.28318530718f;

// Interleaved stereo of frames; sample(frame) gives the left and right values.
std::vector<float> Stereo(int frames, const std::function<std::pair<float, float>(int)>& sample)
{
  std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
  for (int frame = 0; frame < frames; ++frame)
    std::tie(stereo[2 * frame], stereo[2 * frame + 1]) = sample(frame);
  return stereo;
}

float Sine(float amplitude, float hertz, int frame)
{
  return amplitude * std::sin(TwoPi * hertz * static_cast<float>(frame) / Rate);
}

// Played through the limiter a mixer's buffer at a time, as the mixer hands it over.
std::vector<float> Limited(PeakLimiter& limiter, std::vector<float> stereo)
{
  const int frames = static_cast<int>(stereo.size() / 2);
  for (int start = 0; start < frames; start += Buffer)
    limiter.Process(stereo.data() + 2 * start, std::min(Buffer, frames - start));
  return stereo;
}
}

TEST(PeakLimiterTest, AMixWithinFullScalePassesBitForBit)
{
  PeakLimiter limiter(Rate);
  const std::vector<float> quiet = Stereo(4 * Buffer, [](int frame) {
    return std::make_pair(frame % 97 == 0 ? 1.0f : Sine(0.99f, 440.0f, frame), frame % 89 == 0 ? -1.0f : 0.3f);
  });
  const std::vector<float> out = Limited(limiter, quiet);
  EXPECT_EQ(std::memcmp(out.data(), quiet.data(), quiet.size() * sizeof(float)), 0);
}

TEST(PeakLimiterTest, ALoudStretchStaysWithinFullScaleAndKeepsItsShape)
{
  PeakLimiter limiter(Rate);
  // 441 Hz is 100 frames a wave, so each crest falls on one frame, its neighbours 0.2% below it.
  const std::vector<float> in =
    Stereo(Rate / 10, [](int frame) { return std::make_pair(Sine(2.0f, 441.0f, frame), 0.0f); });
  const std::vector<float> out = Limited(limiter, in);
  float peak = 0.0f;
  int flatPairs = 0;
  float steepest = 0.0f;
  float lastGain = 0.0f;
  for (std::size_t i = 0; i < out.size(); i += 2)
  {
    peak = std::max(peak, std::abs(out[i]));
    flatPairs += i > 0 && std::abs(out[i]) >= 0.9999f && std::abs(out[i - 2]) >= 0.9999f ? 1 : 0;
    // Past the first crest's descent the gain moves smoothly: by well under a percent a frame, the most where
    // a buffer begins on the way up to a crest it could not see coming. A crest cut off at full scale turns
    // it down by ten percent a frame as the wave passes full scale.
    if (std::abs(in[i]) < 0.5f)
      continue;
    const float gain = out[i] / in[i];
    if (i / 2 > Rate / 200 && lastGain > 0.0f)
      steepest = std::max(steepest, std::abs(gain - lastGain));
    lastGain = gain;
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.98f) << "turned down further than full scale needs";
  EXPECT_EQ(flatPairs, 0)
    << "neighbouring frames at full scale: the gain followed a crest up instead of being down before it";
  EXPECT_LT(steepest, 0.01f);
}

TEST(PeakLimiterTest, BothChannelsAreTurnedDownAlike)
{
  PeakLimiter limiter(Rate);
  const std::vector<float> in =
    Stereo(Buffer, [](int frame) { return std::make_pair(Sine(3.0f, 220.0f, frame), 0.5f); });
  const std::vector<float> out = Limited(limiter, in);
  for (std::size_t i = 0; i < in.size(); i += 2)
    if (std::abs(in[i]) > 0.1f)
    {
      ASSERT_NEAR(out[i + 1] / in[i + 1], out[i] / in[i], 1e-5f) << "frame " << i / 2;
    }
  EXPECT_LT(out.back(), 0.5f);
}

TEST(PeakLimiterTest, AfterALoudStretchTheGainComesBackOverAFractionOfASecond)
{
  PeakLimiter limiter(Rate);
  Limited(limiter, Stereo(Rate / 10, [](int frame) { return std::make_pair(Sine(2.0f, 220.0f, frame), 0.0f); }));
  // A steady quiet level after it shows the gain frame by frame.
  const std::vector<float> after = Limited(limiter, Stereo(4 * Rate, [](int) { return std::make_pair(0.5f, 0.5f); }));
  const auto gainAt = [&](float seconds) { return after[2 * static_cast<std::size_t>(seconds * Rate)] / 0.5f; };
  EXPECT_LT(gainAt(0.01f), 0.6f) << "back up at once, the limiter would pump with the waveform";
  EXPECT_GT(gainAt(0.5f), 0.9f);
  EXPECT_EQ(gainAt(3.9f), 1.0f) << "a quiet mix should pass bit for bit again";
}
