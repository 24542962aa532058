#pragma once

// A gain that moves to a new value over a few milliseconds instead of jumping, so volume and
// parameter changes do not click. A full-scale change takes RampSeconds.
class GainRamp
{
public:
  static constexpr float RampSeconds = 0.01f;

  GainRamp(float value, int sampleRate) : current(value), target(value), step(1.0f / (RampSeconds * sampleRate)) {}

  void SetTarget(float value) { target = value; }
  void Snap() { current = target; }
  float Target() const { return target; }

  // The gain of the next sample.
  float Next()
  {
    if (current < target)
      current = current + step < target ? current + step : target;
    else if (current > target)
      current = current - step > target ? current - step : target;
    return current;
  }

private:
  float current;
  float target;
  float step;
};
