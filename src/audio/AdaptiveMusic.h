#pragma once

#include "objects/Component.h"

#include <json/json.h>
#include <string>

class SoundEmitter;

// Beside a SoundEmitter on a level's music object: starts the ambience and one of the two songs, and
// raises the song's intensity parameter with the number of enemies chasing the player.
class AdaptiveMusic : public Component
{
public:
  AdaptiveMusic() : Component("AdaptiveMusic") {}
  void Initialize() override;
  void Update() override;

  std::string song;       // the emitter key of the playing song
  std::string parameter;  // the song's parameter to drive
  float level = 0.0f;     // the value last set

private:
  SoundEmitter* Emitter() const;
};

Component* ReadAdaptiveMusic(Json::Value value);
