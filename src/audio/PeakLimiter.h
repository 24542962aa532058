#pragma once

#include <vector>

// Keeps the summed mix within full scale. Where loud sounds pile up (gunfire and an explosion over a
// battle's music) the sum would be cut flat at full scale, which crackles; instead the whole mix is turned
// down, both channels alike so nothing shifts sideways, and brought back up over a fraction of a second.
// The mixer hands over a whole buffer at once, so the gain can start down just before a peak within the
// buffer rather than bend the wave at the peak itself; that costs no delay. A mix that stays within full
// scale passes unchanged, to the bit.
class PeakLimiter
{
public:
  // How long the gain takes to come down to a peak's level (at most; a smaller cut takes less).
  static constexpr float AttackSeconds = 0.001f;
  // The time constant of the return to full gain: short enough that a lull is heard at its own level,
  // long enough that the gain does not follow the waveform itself.
  static constexpr float RecoverySeconds = 0.2f;

  explicit PeakLimiter(int sampleRate);

  // Limits frames of interleaved stereo in place.
  void Process(float* stereo, int frames);

private:
  void PlanDescents(const float* stereo, int frames);

  int attackFrames;
  // The gain falls by this much a frame at most.
  float descent;
  // The share of the gap to full gain that is left after each frame.
  float keep;
  // How far below full the gain is.
  float cut = 0.0f;
  // The highest gain each frame of the buffer may have, ramps down to its peaks included.
  std::vector<float> ceiling;
};
