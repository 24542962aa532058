#include "gameplay/CameraController.h"

#include "gameplay/OwnerSpace.h"
#include "graphics/Camera.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "spaces/Space.h"

namespace
{
const char* const FrameEndEvent = "FrameEnd";
}

CameraController::CameraController() : Component("CameraController") {}

CameraController::~CameraController()
{
  if (!camera)
    return;
  if (Space* space = OwnerSpace(*owner))
    space->RemoveListener(FrameEndEvent, this);
}

void CameraController::Initialize()
{
  Space* space = OwnerSpace(*owner);
  if (!space)
    return;
  camera = &space->camera;
  // Components run in key order, so an update of this component would see the object before its
  // physics has moved it and the camera would trail one frame behind; the end of the frame sees the
  // position that is drawn.
  space->AddListener(
    FrameEndEvent, [this](Event*) { Follow(); }, this);
}

void CameraController::Follow()
{
  camera->position = owner->transform.WorldPosition();
  camera->upToDate = false;
}

Component* ReadCameraController(Json::Value)
{
  return new CameraController;
}

REGISTER_COMPONENT_READER("CameraController", ReadCameraController);
