#pragma once

#include "Way.h"

#include <cstddef>
#include <vector>

class BoatView;
class Object;

// The driver: follows the way at the speed its corners allow; before a leg that wooden walls close it
// stops, turns broadside to them and waits until the gunner has shot them away, and it does the same
// for an enemy boat that comes at it from ahead, where no gun reaches; a boat caught on a shore backs
// off and tries again.
class Helm
{
public:
  struct Orders
  {
    int throttle = 0; // +1 ahead (W), -1 astern (S)
    int steer = 0;    // +1 to port (A), -1 to starboard (D)
  };

  explicit Helm(Way way) : way(std::move(way)) {}

  Orders Steer(const BoatView& view);
  // True while the boat waits broadside to what it has to shoot before it goes on.
  bool Holding() const { return holding || foe; }
  // What the boat waits for the gunner to shoot: the walls that close its next leg, or the enemy boat
  // in its way; empty while it is under way.
  std::vector<const Object*> Marks() const;
  std::size_t NextWaypoint() const { return next; }
  float WantedSpeed() const { return wantedSpeed; }

private:
  bool Closed(std::size_t waypoint, const BoatView& view) const;
  float PlanSpeed(const BoatView& view, float top, float brake) const;
  glm::vec2 Carrot(const BoatView& view) const;
  Orders FollowWay(const BoatView& view);
  Orders Broadside(const BoatView& view, const std::vector<const Object*>& marks, bool keepToWaypoint);
  void FindWallsAhead(const BoatView& view);
  void WatchForFoe(const BoatView& view);
  float DistanceToWayAhead(const BoatView& view, const glm::vec2& point) const;
  float FoeDistance(const BoatView& view) const;

  Way way;
  std::size_t next = 1;
  bool holding = false;
  std::vector<const Object*> wallsAhead;
  const Object* foe = nullptr;
  float wantedSpeed = 0.0f;
  float slowTime = 0.0f;
  float backingTime = 0.0f;
};
