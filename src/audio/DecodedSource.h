#pragma once

#include "audio/LayerSource.h"
#include "audio/SoundData.h"

#include <memory>

// A layer whose sound is decoded whole in memory, shared by every event that plays the file.
class DecodedSource : public LayerSource
{
public:
  DecodedSource(std::shared_ptr<const SoundData> sound, bool loop) : sound(std::move(sound)), loop(loop) {}

  std::size_t Frames() const override { return sound->Frames(); }
  void Restart() override { position = 0; }
  void Read(float* out, std::size_t count) override;

private:
  std::shared_ptr<const SoundData> sound;
  bool loop;
  std::size_t position = 0;
};
