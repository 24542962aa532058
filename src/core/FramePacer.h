#pragma once

#include <optional>

// Keeps the frames of the real loop at least one display refresh apart where the swap does not wait for
// the display (software GL, many virtual machines): frames nobody sees would otherwise take every core.
class FramePacer
{
public:
  // A period of 0 paces nothing, for a swap that already waits for the display.
  explicit FramePacer(double periodSeconds) : period(periodSeconds) {}

  // How long to wait at this time (seconds on a steady clock), as a frame ends, for it to end one period
  // after the last. A frame that ran long waits for nothing, and the next is counted from its end, so a
  // stall is not followed by a burst of short frames.
  double WaitAt(double now);

private:
  double period;
  std::optional<double> lastEnd;
};
