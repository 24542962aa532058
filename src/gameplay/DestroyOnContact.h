#pragma once

#include "objects/Component.h"

#include <json/json.h>

// Removes its object from the space in the first frame after its collider touched something. Components
// listed before it in the object still run in that frame; those after it do not.
class DestroyOnContact : public Component
{
public:
  DestroyOnContact();
  void Update() override;
};

Component* ReadDestroyOnContact(Json::Value value);
