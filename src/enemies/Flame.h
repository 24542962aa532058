#pragma once

#include "objects/Component.h"

#include <json/json.h>

class Emitter;

// The flamethrower's shot: trails fire particles and, 60 times a second (checked at the start of each
// frame of its space), burns each thing its collider touched in the last collision pass.
class Flame : public Component
{
public:
  Flame();
  ~Flame() override;
  Flame(const Flame&) = delete;
  Flame& operator=(const Flame&) = delete;
  void Initialize() override;

  bool started = false;
  Emitter* emitter = nullptr;

private:
  void Burn();

  // Time since the last burn, under one burn's period.
  float sinceBurn = 0.0f;
};

Component* ReadFlame(Json::Value value);
