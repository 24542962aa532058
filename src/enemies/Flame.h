#pragma once

#include "objects/Component.h"

#include <json/json.h>

class Emitter;

// The flamethrower's shot: trails fire particles and, at the start of every frame of its space, burns
// each thing its collider touched in the last collision pass.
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
};

Component* ReadFlame(Json::Value value);
