#pragma once

#include "audio/AudioEventDescription.h"
#include "audio/GainRamp.h"
#include "audio/LayerSource.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The one playing copy of an event: its position, its parameter values, the gains its layers move
// towards, and the decay of a fading stop. Lives inside the mixer; every call comes with the mixer's lock.
class AudioEventInstance
{
public:
  // One source per layer of the description.
  AudioEventInstance(AudioEventDescription description, std::vector<std::shared_ptr<LayerSource>> sources,
                     int sampleRate);

  // From the first frame; a playing instance jumps back to the start.
  void Start();
  // Immediate cuts at once; otherwise the event decays over its fade-out time (a fade already running goes on).
  void Stop(bool immediate);
  void SetParameter(const std::string& name, float value);
  // A held event fades out as a gain change does, then keeps its place, silent, until let go; it still counts
  // as playing.
  void Hold(bool hold) { holdGain.SetTarget(hold ? 0.0f : 1.0f); }

  bool Playing() const { return playing; }
  // Decaying towards its end after a stop that was not immediate.
  bool Fading() const { return fading; }
  // The value of a parameter that the layers follow now (a seeking one is on its way to the value last set).
  float Parameter(const std::string& name) const;
  const std::string& Bus() const { return description.bus; }

  // Adds this event's next frames into out (interleaved stereo), scaled per frame by busGains.
  void Mix(float* out, int frames, const float* busGains);

private:
  float LayerGain(const AudioLayer& layer) const;
  void RetargetLayers();
  void Seek(int frames);

  AudioEventDescription description;
  std::vector<std::shared_ptr<LayerSource>> sources;  // one per layer
  std::map<std::string, float> parameters;  // the values the layers follow now
  std::map<std::string, float> targets;     // the values last set, which seeking parameters move towards
  std::vector<GainRamp> layerGains;
  std::size_t oneShotFrames = 0;  // the longest non-looping layer
  bool hasOneShotLayer = false;
  std::size_t fadeFrames;
  float secondsPerFrame;
  std::size_t position = 0;
  std::size_t fadeElapsed = 0;
  bool playing = false;
  bool fading = false;
  GainRamp holdGain;
  std::vector<float> frameGains;   // the event's gain on each frame of the buffer being mixed
  std::vector<float> layerFrames;  // one layer's frames of that buffer
};
