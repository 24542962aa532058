#pragma once

#include "objects/Component.h"

#include <json/json.h>

struct Camera;

// Keeps the camera of its object's space on the object, but inside the tile maps of the space's level:
// along an axis where the map is at least as large as the view, the view stops at the map's edge.
class CameraController : public Component
{
public:
  CameraController();
  ~CameraController() override;
  CameraController(const CameraController&) = delete;
  CameraController& operator=(const CameraController&) = delete;
  void Initialize() override;

  Camera* camera = nullptr;

private:
  void Follow();
};

Component* ReadCameraController(Json::Value value);
