#pragma once

#include "objects/Component.h"

#include <json/json.h>

// Makes its object the mouse pointer of a menu: the object follows the mouse, and the system's own
// pointer is hidden once the object starts.
class MenuCursor : public Component
{
public:
  MenuCursor() : Component("MenuCursor") {}
  void Initialize() override;
  void Update() override;
};

Component* ReadMenuCursor(Json::Value value);
