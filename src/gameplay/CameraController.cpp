#include "gameplay/CameraController.h"

#include "core/EngineGlobals.h"
#include "gameplay/OwnerSpace.h"
#include "graphics/Camera.h"
#include "graphics/TileMap.h"
#include "graphics/WindowFit.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/State.h"

#include <algorithm>
#include <vector>

namespace
{
const char* const FrameEndEvent = "FrameEnd";

// The world rectangle the tile maps cover, from the outer edge of their first tiles to that of their last.
struct MapBounds
{
  glm::vec2 low{0.0f};
  glm::vec2 high{0.0f};
  bool empty = true;
};

MapBounds BoundsOf(const std::vector<TileMap*>& tileMaps)
{
  MapBounds bounds;
  for (const TileMap* map : tileMaps)
  {
    std::size_t columns = 0;
    for (const std::vector<int>& row : map->rows)
      columns = std::max(columns, row.size());
    if (map->rows.empty() || columns == 0)
      continue;
    const float half = map->tileSize * 0.5f;
    const glm::vec2 low(map->x - half, map->y - (static_cast<float>(map->rows.size()) - 0.5f) * map->tileSize);
    const glm::vec2 high(map->x + (static_cast<float>(columns) - 0.5f) * map->tileSize, map->y + half);
    bounds.low = bounds.empty ? low : glm::min(bounds.low, low);
    bounds.high = bounds.empty ? high : glm::max(bounds.high, high);
    bounds.empty = false;
  }
  return bounds;
}

// A map narrower than the view can not fill it whatever the camera does, so along that axis the camera
// keeps to the object.
float KeepInside(float centre, float halfView, float low, float high)
{
  if (high - low < 2.0f * halfView)
    return centre;
  return std::clamp(centre, low + halfView, high - halfView);
}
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
  glm::vec3 position = owner->transform.WorldPosition();
  // The level's tile maps are only complete once its file is read, so they are looked up each time.
  Space* space = OwnerSpace(*owner);
  const MapBounds bounds = space && space->state ? BoundsOf(space->state->tileMaps) : MapBounds{};
  if (!bounds.empty)
  {
    const glm::vec2 half = WindowFit::Shown(*camera, EngineGlobals::aspectRatio) * 0.5f;
    position.x = KeepInside(position.x, half.x, bounds.low.x, bounds.high.x);
    position.y = KeepInside(position.y, half.y, bounds.low.y, bounds.high.y);
  }
  camera->position = position;
  camera->upToDate = false;
}

Component* ReadCameraController(Json::Value)
{
  return new CameraController;
}

REGISTER_COMPONENT_READER("CameraController", ReadCameraController);
