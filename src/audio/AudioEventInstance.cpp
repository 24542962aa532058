#include "audio/AudioEventInstance.h"

#include <algorithm>
#include <cmath>

AudioEventInstance::AudioEventInstance(AudioEventDescription description,
                                       std::vector<std::shared_ptr<const SoundData>> sounds, int sampleRate)
  : description(std::move(description)), sounds(std::move(sounds)),
    fadeFrames(static_cast<std::size_t>(std::lround(this->description.fadeOut * static_cast<float>(sampleRate))))
{
  parameters = this->description.parameters;
  for (std::size_t i = 0; i < this->description.layers.size(); ++i)
  {
    layerGains.emplace_back(LayerGain(this->description.layers[i]), sampleRate);
    if (!this->description.layers[i].loop)
    {
      hasOneShotLayer = true;
      oneShotFrames = std::max(oneShotFrames, this->sounds[i]->Frames());
    }
  }
}

float AudioEventInstance::LayerGain(const AudioLayer& layer) const
{
  float gain = layer.gain;
  for (const ParameterCurve& curve : layer.curves)
  {
    auto found = parameters.find(curve.parameter);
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
  // A fresh start is heard at its full gain from the first frame.
  for (GainRamp& gain : layerGains)
    gain.Snap();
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
  fading = true;
}

void AudioEventInstance::SetParameter(const std::string& name, float value)
{
  parameters[name] = value;
  RetargetLayers();
}

void AudioEventInstance::Mix(float* out, int frames, const float* busGains)
{
  for (int frame = 0; frame < frames && playing; ++frame)
  {
    float gain = busGains[frame];
    if (fading)
      gain *= 1.0f - static_cast<float>(fadeElapsed) / static_cast<float>(fadeFrames);
    float* target = out + 2 * frame;
    for (std::size_t layer = 0; layer < sounds.size(); ++layer)
    {
      const float layerGain = layerGains[layer].Next() * gain;
      const SoundData& sound = *sounds[layer];
      const std::size_t length = sound.Frames();
      if (length == 0)
        continue;
      std::size_t index = position;
      if (description.layers[layer].loop)
        index %= length;
      else if (index >= length)
        continue;
      target[0] += sound.samples[2 * index] * layerGain;
      target[1] += sound.samples[2 * index + 1] * layerGain;
    }
    ++position;
    if (fading && ++fadeElapsed >= fadeFrames)
      playing = fading = false;
    if (hasOneShotLayer && position >= oneShotFrames)
      playing = fading = false;
  }
}
