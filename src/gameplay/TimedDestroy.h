#pragma once

#include "objects/Component.h"

#include <json/json.h>

// Removes its object from the space once the object has been updated for longer than `time` seconds.
class TimedDestroy : public Component
{
public:
  explicit TimedDestroy(float time);
  void Update() override;

  float time;
  float elapsed = 0.0f;
};

Component* ReadTimedDestroy(Json::Value value);
