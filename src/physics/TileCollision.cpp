#include "physics/TileCollision.h"

#include "graphics/TileMap.h"
#include "objects/Object.h"
#include "physics/Collider.h"
#include "physics/Displacement.h"
#include "physics/Physics.h"

#include <cmath>
#include <limits>
#include <optional>

namespace
{
struct Cell
{
  int row = 0;
  int column = 0;
  bool solid = false;
};

// Rounds down, not towards zero: truncation would fold the band just above the top row and just left of
// the first column into the grid, and a body approaching those edges would be pulled into the tiles.
// Float to int only when it fits: points far off the grid (or NaN positions) are simply not solid.
bool ToIndex(float value, int& index)
{
  const float cell = std::floor(value);
  if (!(cell >= static_cast<float>(std::numeric_limits<int>::min()) &&
        cell < static_cast<float>(std::numeric_limits<int>::max())))
    return false;
  index = static_cast<int>(cell);
  return true;
}

// The grid cell that holds a world point; rows grow downwards from the map's origin tile.
Cell CellAt(const TileMap& map, float worldX, float worldY)
{
  const float s = map.tileSize;
  Cell cell;
  if (ToIndex((s / 2.0f + (worldX - map.x)) / s, cell.column) && ToIndex((s / 2.0f - (worldY - map.y)) / s, cell.row))
    cell.solid = map.IsSolid(cell.row, cell.column);
  return cell;
}

// The push that would take one outline point out of its solid tile: along which axis, and how far.
struct Push
{
  glm::vec2 point;
  glm::vec2 axis;
  float distance;
};

Push PushOut(const TileMap& map, const Cell& cell, const glm::vec2& point, const glm::vec2& w)
{
  const glm::vec2 centre(map.x + map.tileSize * static_cast<float>(cell.column),
                         map.y - map.tileSize * static_cast<float>(cell.row));
  const glm::vec2 o = w - centre;
  // Prefer the axis of the larger offset, unless the neighbour one world unit that way is solid too.
  bool horizontal = true;
  if (!(std::fabs(o.x) > std::fabs(o.y) && !CellAt(map, w.x + Sign(o.x), w.y).solid))
    horizontal = CellAt(map, w.x, w.y + Sign(o.y)).solid;
  const float offset = horizontal ? o.x : o.y;
  return {point, horizontal ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f, 1.0f),
          Sign(offset) * (map.tileSize / 2.0f - std::fabs(offset))};
}

void Apply(Collider& collider, const TileMap& map, const Push& push)
{
  Physics* physics = PhysicsOf(collider.owner);
  if (physics && physics->motionType == MotionType::Dynamic)
  {
    MoveObject(collider.owner, push.axis * push.distance);
    if (push.axis.x != 0.0f)
      physics->velocity.x = -physics->velocity.x;
    else
      physics->velocity.y = -physics->velocity.y;
  }
  collider.contacts.push_back(Contact{map.tileObject, -push.axis * Sign(push.distance), push.point, push.distance});
}
}

bool CollideWithTiles(Collider& collider, const TileMap& map)
{
  const glm::vec3& position = collider.owner->transform.position;
  // Only the deepest point is pushed out, once a pass. The first one found would do for a body that just
  // touched the tiles, but a boat thrusting a corner against one tile's side keeps that corner a hair inside
  // every frame, and while it took the push another point went on sinking into the next tile, until the
  // boat slid through the shore and off the map.
  std::optional<Push> deepest;
  for (const glm::vec2& point : collider.GetOutlinePoints())
  {
    const glm::vec2 w(position.x + point.x, position.y + point.y);
    const Cell cell = CellAt(map, w.x, w.y);
    if (!cell.solid)
      continue;
    const Push push = PushOut(map, cell, point, w);
    if (!deepest || std::fabs(push.distance) > std::fabs(deepest->distance))
      deepest = push;
  }
  if (!deepest)
    return false;
  Apply(collider, map, *deepest);
  collider.collided = true;
  return true;
}
