#include "Gunner.h"

#include "BoatView.h"
#include "Helm.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>

namespace
{
constexpr float Pi = glm::pi<float>();
// As BoatShoot fires: shot speed, the swivel's reach either side of its beam, a shot's life (less a
// margin, so the shot still flies when it gets there), and the water's drag, which slows a shot along
// its straight line.
constexpr float ShotSpeed = 30.0f;
constexpr float ArcHalfWidth = Pi / 8.0f - 0.03f;
constexpr float LongestFlight = 1.05f;
constexpr float Drag = 0.99f;
// Put the mouse at least this far out, past the reticule's least reach.
constexpr float MouseReach = 4.0f;
const char* const RailShot = "energyBullet";

// The keypad keys that select each mount, in BoatShoot's order: front port, rear port, front starboard,
// rear starboard.
constexpr SDL_Scancode MountKeys[BoatView::MountCount] = {SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_6,
                                                          SDL_SCANCODE_KP_3};

bool Tough(const Target& target)
{
  return target.kind == "turret" || target.kind == "enemyBoat";
}

// The direction to fire in so that the shot, which also carries `drift`, flies straight at the target
// `toTarget` away; empty when it would slow to nothing or die before it got there.
std::optional<glm::vec2> Lead(const glm::vec2& toTarget, const glm::vec2& drift)
{
  const float distance = glm::length(toTarget);
  if (distance <= 0.0f)
    return std::nullopt;
  const glm::vec2 direction = toTarget / distance;
  const float along = glm::dot(drift, direction);
  const float speed = along + std::sqrt(along * along - glm::dot(drift, drift) + ShotSpeed * ShotSpeed);
  const float reach = speed * (1.0f - std::exp(-Drag * LongestFlight)) / Drag;
  if (!(speed > 0.0f) || distance > reach)
    return std::nullopt;
  return (speed * direction - drift) / ShotSpeed;
}
}

Gunner::Shot Gunner::Solve(const BoatView& view, const Target& target)
{
  const glm::vec2 forward(std::cos(view.heading), std::sin(view.heading));
  const glm::vec2 offset = target.position - view.position;
  const bool port = forward.x * offset.y - forward.y * offset.x > 0.0f;
  const int front = port ? 0 : 2;
  const int rear = front + 1;
  // The gun for the job first, then the other one on that side.
  const bool railBehind = view.projectiles[rear] == RailShot;
  const int first = Tough(target) == railBehind ? rear : front;
  for (const int mount : {first, first == front ? rear : front})
  {
    const std::optional<glm::vec2> direction =
      Lead(target.position - view.pivots[mount], view.velocity - target.velocity);
    if (!direction)
      continue;
    const float off = std::remainder(std::atan2(direction->y, direction->x) - view.facings[mount], 2.0f * Pi);
    if (std::fabs(off) > ArcHalfWidth)
      continue;
    const float reach = std::max(glm::length(target.position - view.pivots[mount]), MouseReach);
    return {mount, view.pivots[mount] + reach * *direction};
  }
  return {};
}

Gunner::Orders Gunner::Aim(const BoatView& view, const Helm& helm)
{
  const std::vector<const Object*> marks = helm.Marks();
  std::vector<const Target*> candidates;
  for (const Target& target : view.targets)
  {
    const bool marked = std::find(marks.begin(), marks.end(), target.object) != marks.end();
    if (marks.empty() ? target.kind != "woodWall" : marked)
      candidates.push_back(&target);
  }
  std::sort(candidates.begin(), candidates.end(), [&view](const Target* a, const Target* b) {
    return glm::length(a->position - view.position) < glm::length(b->position - view.position);
  });

  Orders orders;
  for (const Target* target : candidates)
  {
    const Shot shot = Solve(view, *target);
    if (shot.mount < 0)
      continue;
    orders.aiming = true;
    orders.aim = shot.aim;
    if (view.selectedMount != shot.mount && selection.Empty())
      selection.Add({MountKeys[shot.mount]});
    orders.fire = view.selectedMount == shot.mount;
    break;
  }
  orders.keys = selection.Next();
  return orders;
}
