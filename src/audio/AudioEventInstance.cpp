/*
 * Plays one event by mixing its layers into a stereo buffer. A parameter change takes effect at
 * once or, given a seek speed, gradually through Seek at the head of each Mix; RetargetLayers then
 * turns the new values into layer gains. Mix first works out how many frames sound and at what
 * event gain, then reads that many from each source. A hold, a finished fade and the end of the
 * one-shot layers all cut that count short.
 */
#include "audio/AudioEventInstance.h"

#include <algorithm>
#include <cmath>

// There must be a source for each layer, in the same order. fadeFrames reads the member because
// the argument has been moved from; a fadeOut of 0.5 at 44100 Hz gives 22050 frames.
AudioEventInstance::AudioEventInstance(AudioEventDescription description,
                                       std::vector<std::shared_ptr<LayerSource>> sources, int sampleRate)
  : description(std::move(description)), sources(std::move(sources)),
    fadeFrames(static_cast<std::size_t>(std::lround(this->description.fadeOut * static_cast<float>(sampleRate)))),
    secondsPerFrame(1.0f / static_cast<float>(sampleRate)), holdGain(1.0f, sampleRate)
{
  parameters = this->description.parameters;
  targets = parameters;
  for (std::size_t i = 0; i < this->description.layers.size(); ++i)
  {
    layerGains.emplace_back(LayerGain(this->description.layers[i]), sampleRate);
    if (!this->description.layers[i].loop)
    {
      hasOneShotLayer = true;
      // The longest one-shot layer sets the event's length: with layers of 1000 and 3000 frames it
      // ends after 3000, even if another layer loops.
      oneShotFrames = std::max(oneShotFrames, this->sources[i]->Frames());
    }
  }
}

float AudioEventInstance::LayerGain(const AudioLayer& layer) const
{
  float gain = layer.gain;
  for (const ParameterCurve& curve : layer.curves)
  {
    auto found = parameters.find(curve.parameter);
    // Curves multiply: a gain of 0.8 under two curves giving 0.5 comes to 0.2.
    gain *= curve.Evaluate(found == parameters.end() ? 0.0f : found->second);
  }
  return gain;
}

void AudioEventInstance::RetargetLayers()
{
  for (std::size_t i = 0; i < layerGains.size(); ++i)
    layerGains[i].SetTarget(LayerGain(description.layers[i]));
}

void AudioEventInstance::Start()
{
  position = 0;
  fadeElapsed = 0;
  fading = false;
  playing = true;
  for (const auto& source : sources)
    source->Restart();
  // A fresh start is heard at its full gain from the first frame (or, held, not at all), its parameters where
  // they were last set.
  parameters = targets;
  RetargetLayers();
  for (GainRamp& gain : layerGains)
    gain.Snap();
  holdGain.Snap();
}

void AudioEventInstance::Stop(bool immediate)
{
  if (!playing)
    return;
  if (immediate || fadeFrames == 0)
  {
    playing = false;
    fading = false;
    return;
  }
  // fadeElapsed is left alone, so a second fading stop does not begin the fade again.
  fading = true;
}

float AudioEventInstance::Parameter(const std::string& name) const
{
  auto found = parameters.find(name);
  return found != parameters.end() ? found->second : 0.0f;
}

void AudioEventInstance::SetParameter(const std::string& name, float value)
{
  targets[name] = value;
  if (description.seekSpeeds.count(name) != 0)
    return;
  parameters[name] = value;
  RetargetLayers();
}

void AudioEventInstance::Seek(int frames)
{
  bool moved = false;
  for (const auto& [name, speed] : description.seekSpeeds)
  {
    float& value = parameters[name];
    const float target = targets[name];
    if (value == target)
      continue;
    const float step = speed * static_cast<float>(frames) * secondsPerFrame;
    // At speed 0.5, 1024 frames at 44100 Hz move the value by about 0.0116. The clamp lands
    // exactly on the target, which the equality test above relies on.
    value = value < target ? std::min(value + step, target) : std::max(value - step, target);
    moved = true;
  }
  if (moved)
    RetargetLayers();
}

void AudioEventInstance::Mix(float* out, int frames, const float* busGains)
{
  // A buffer at a time: the layers' own gain ramps smooth each step.
  Seek(frames);
  // The event's own gain frame by frame, up to the frame where it ends.
  frameGains.resize(static_cast<std::size_t>(frames));
  std::size_t sounding = 0;
  while (sounding < static_cast<std::size_t>(frames) && playing)
  {
    const float hold = holdGain.Next();
    // Faded out and held: the event waits on this frame.
    if (hold == 0.0f && holdGain.Target() == 0.0f)
      break;
    float gain = busGains[sounding] * hold;
    // With 22050 fade frames the factor starts at 1 and is 0.5 once 11025 have elapsed.
    if (fading)
      gain *= 1.0f - static_cast<float>(fadeElapsed) / static_cast<float>(fadeFrames);
    frameGains[sounding++] = gain;
    ++position;
    if (fading && ++fadeElapsed >= fadeFrames)
      playing = fading = false;
    if (hasOneShotLayer && position >= oneShotFrames)
      playing = fading = false;
  }
  // Every layer reads the same frames, so the layers stay aligned.
  layerFrames.resize(2 * sounding);
  for (std::size_t layer = 0; layer < sources.size(); ++layer)
  {
    // Only the frames that sound are read, so a held event's sources wait with it.
    sources[layer]->Read(layerFrames.data(), sounding);
    for (std::size_t frame = 0; frame < sounding; ++frame)
    {
      const float gain = layerGains[layer].Next() * frameGains[frame];
      // Added to what the buffer already holds, left and right samples alternating.
      out[2 * frame] += layerFrames[2 * frame] * gain;
      out[2 * frame + 1] += layerFrames[2 * frame + 1] * gain;
    }
  }
}
