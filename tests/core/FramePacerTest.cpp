/*
 * Checks frame pacing on a simulated clock: the pacer is handed made-up times and the wait it
 * returns is added to them, so nothing sleeps and the expected ends can be worked out exactly.
 */
#include "core/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr double Refresh = 1.0 / 60.0;

// Plays frames of these lengths (seconds) through a pacer, waiting as it says; returns each frame's end
// after its wait, from the start.
std::vector<double> FrameEnds(FramePacer& pacer, const std::vector<double>& lengths)
{
  std::vector<double> ends;
  double now = 100.0;
  for (const double length : lengths)
  {
    now += length;
    // The next frame starts from the held end, not from when this one's work finished.
    now += pacer.WaitAt(now);
    ends.push_back(now - 100.0);
  }
  return ends;
}
}

TEST(FramePacerTest, QuickFramesAreHeldToOneARefreshAndLongOnesNeitherWaitNorAreMadeUpFor)
{
  struct Case
  {
    const char* name;
    std::vector<double> lengths;
    std::vector<double> ends;
  };
  // In the stall, the second frame ends at 0.052, past 0.002 + 1/60 (about 0.0187), so it is not
  // held; the third is held to a refresh after 0.052.
  const Case cases[] = {
    {"quick frames", {0.002, 0.002, 0.003, 0.0}, {0.002, 0.002 + Refresh, 0.002 + 2 * Refresh, 0.002 + 3 * Refresh}},
    {"a stall, then quick frames", {0.002, 0.050, 0.002, 0.002}, {0.002, 0.052, 0.052 + Refresh, 0.052 + 2 * Refresh}},
    {"frames of a refresh and more", {Refresh, Refresh, 0.020}, {Refresh, 2 * Refresh, 2 * Refresh + 0.020}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    FramePacer pacer(Refresh);
    const std::vector<double> ends = FrameEnds(pacer, c.lengths);
    ASSERT_EQ(ends.size(), c.ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i)
      EXPECT_NEAR(ends[i], c.ends[i], 1e-9) << "frame " << i;
  }
}

TEST(FramePacerTest, WithNoPeriodNothingWaits)
{
  FramePacer pacer(0.0);
  // The repeated 1.0 is a frame that took no time at all.
  for (const double now : {1.0, 1.0, 1.001, 1.5})
    EXPECT_EQ(pacer.WaitAt(now), 0.0);
}
