#include "Helm.h"

#include "BoatView.h"
#include "core/InputScript.h"
#include "gameplay/CharacterController.h"
#include "status/EnergyDistribution.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace
{
constexpr float Pi = glm::pi<float>();

// The boat's handling as its controller has it; besides, the push of a rudder put over and the water's drag.
constexpr float ThrustPerLevel = CharacterController::ThrustPerLevel;
constexpr float SteeringPush = 1.0f;
constexpr float Drag = 0.99f;
constexpr float RudderRatePerLevel = CharacterController::SteerRatePerLevel;
constexpr float RudderPerTurnRate = CharacterController::RudderPerAngularVelocity;

// A wall this close to a leg's line closes the leg to the boat.
constexpr float WallReach = 2.6f;
// Within this of a waypoint where walls wait, and this slow, the boat stops there and fires.
constexpr float StopRadius = 2.5f;
constexpr float StopSpeed = 4.0f;
// Headings closer than this to the wanted one are left alone.
constexpr float HeadingSlack = 0.03f;
// Below this speed for StuckTime seconds with the throttle open, the boat backs off for BackingTime.
constexpr float StuckSpeed = 1.2f;
constexpr float StuckTime = 1.2f;
constexpr float BackingTime = 0.8f;
// An enemy boat this close to the next stretch of the way (FoeReach long) is fought before the boat goes
// on: seen that far off, the boat stops before it is noticed. One further than FoeLost is left behind.
constexpr float FoeReach = 32.0f;
constexpr float FoeLane = 6.0f;
constexpr float FoeLost = 40.0f;
// The boat closes to this far from a foe before it turns broadside: a shot slowed by the water reaches
// about 20 units.
constexpr float FoeFiringRange = 16.0f;
// Faster than this, a boat that has to stop brakes along its keel before it turns.
constexpr float TurnSpeed = 4.0f;

float Wrap(float angle)
{
  return std::remainder(angle, 2.0f * Pi);
}

float AngleOf(const glm::vec2& v)
{
  return std::atan2(v.y, v.x);
}

glm::vec2 Unit(const glm::vec2& v, const glm::vec2& otherwise)
{
  const float length = glm::length(v);
  return length > 1e-4f ? v / length : otherwise;
}

// The fastest the boat can take a corner that turns it this far (radians).
float CornerSpeed(float turn, float top)
{
  constexpr float Gentle = 0.35f;
  constexpr float RightAngleSpeed = 9.0f;
  constexpr float HairpinSpeed = 4.0f;
  if (turn < Gentle)
    return top;
  if (turn < Pi / 2.0f)
    return glm::mix(top, RightAngleSpeed, (turn - Gentle) / (Pi / 2.0f - Gentle));
  return glm::mix(RightAngleSpeed, HairpinSpeed, std::min((turn - Pi / 2.0f) / (Pi / 2.0f), 1.0f));
}

// Rudder keys that bring the heading round to `wanted` without swinging past it: the rudder takes a
// moment to come back amidships, and the boat turns on meanwhile.
int SteerTowards(const BoatView& view, float wanted)
{
  const float turning = static_cast<float>(EnergyDistribution::energyLevels[EnergyDistribution::PropulsionTurning]);
  const float rudderRate = std::max(RudderRatePerLevel * turning, 1.0f);
  const float turnRate = view.rudder / RudderPerTurnRate;
  const float centring = std::fabs(view.rudder) / rudderRate;
  const float error = Wrap(wanted - view.heading) - turnRate * centring * 0.5f;
  if (error > HeadingSlack)
    return 1;
  return error < -HeadingSlack ? -1 : 0;
}

glm::vec2 Forward(const BoatView& view)
{
  return glm::vec2(std::cos(view.heading), std::sin(view.heading));
}
}

Helm::Orders Helm::Steer(const BoatView& view)
{
  FindWallsAhead(view);
  if (holding && wallsAhead.empty())
  {
    holding = false;
    ++next;
    FindWallsAhead(view);
  }
  if (!holding && !wallsAhead.empty() && glm::length(way.points[next] - view.position) < StopRadius &&
      glm::length(view.velocity) < StopSpeed)
    holding = true;
  WatchForFoe(view);
  if (holding)
    return Broadside(view, wallsAhead, true);
  if (foe && FoeDistance(view) < FoeFiringRange)
    return Broadside(view, {foe}, false);
  return FollowWay(view);
}

float Helm::FoeDistance(const BoatView& view) const
{
  for (const Target& target : view.targets)
    if (target.object == foe)
      return glm::length(target.position - view.position);
  return FoeLost;
}

std::vector<const Object*> Helm::Marks() const
{
  if (holding)
    return wallsAhead;
  return foe ? std::vector<const Object*>{foe} : std::vector<const Object*>{};
}

float Helm::DistanceToWayAhead(const BoatView& view, const glm::vec2& point) const
{
  float nearest = DistanceToSegment(point, view.position, way.points[next]);
  float length = glm::length(way.points[next] - view.position);
  for (std::size_t k = next; k + 1 < way.points.size() && length < FoeReach; ++k)
  {
    nearest = std::min(nearest, DistanceToSegment(point, way.points[k], way.points[k + 1]));
    length += glm::length(way.points[k + 1] - way.points[k]);
  }
  return nearest;
}

void Helm::WatchForFoe(const BoatView& view)
{
  const Target* seen = nullptr;
  for (const Target& target : view.targets)
  {
    if (target.kind != "enemyBoat")
      continue;
    const float distance = glm::length(target.position - view.position);
    if (target.object == foe)
    {
      seen = distance < FoeLost ? &target : nullptr;
      break;
    }
    if (!foe && !holding && distance < FoeReach && DistanceToWayAhead(view, target.position) < FoeLane &&
        (!seen || distance < glm::length(seen->position - view.position)))
      seen = &target;
  }
  foe = seen ? seen->object : nullptr;
}

void Helm::FindWallsAhead(const BoatView& view)
{
  wallsAhead.clear();
  if (next + 1 >= way.points.size())
    return;
  for (const Target& target : view.targets)
    if (target.kind == "woodWall" &&
        DistanceToSegment(target.position, way.points[next], way.points[next + 1]) < WallReach)
      wallsAhead.push_back(target.object);
}

bool Helm::Closed(std::size_t waypoint, const BoatView& view) const
{
  if (waypoint == next)
    return !wallsAhead.empty();
  if (waypoint + 1 >= way.points.size())
    return false;
  for (const Target& target : view.targets)
    if (target.kind == "woodWall" &&
        DistanceToSegment(target.position, way.points[waypoint], way.points[waypoint + 1]) < WallReach)
      return true;
  return false;
}

float Helm::PlanSpeed(const BoatView& view, float top, float brake) const
{
  constexpr std::size_t LookAhead = 4;
  const std::size_t last = way.points.size() - 1;
  float planned = top;
  float distance = glm::length(way.points[next] - view.position);
  for (std::size_t k = next; k <= std::min(last, next + LookAhead); ++k)
  {
    const bool closed = Closed(k, view);
    float corner = top;
    if (closed)
      corner = 0.0f;
    else if (k < last)
    {
      const glm::vec2 in = way.points[k] - way.points[k - 1];
      const glm::vec2 out = way.points[k + 1] - way.points[k];
      corner = CornerSpeed(std::fabs(Wrap(AngleOf(out) - AngleOf(in))), top);
    }
    planned = std::min(planned, std::sqrt(corner * corner + 2.0f * brake * distance));
    if (closed || k == last)
      break;
    distance += glm::length(way.points[k + 1] - way.points[k]);
  }
  return planned;
}

glm::vec2 Helm::Carrot(const BoatView& view) const
{
  const glm::vec2 from = way.points[next - 1];
  const glm::vec2 to = way.points[next];
  const glm::vec2 leg = to - from;
  const float length = glm::length(leg);
  const glm::vec2 along = Unit(leg, Forward(view));
  const float t = length > 0.0f ? std::clamp(glm::dot(view.position - from, along), 0.0f, length) : 0.0f;
  const glm::vec2 foot = from + t * along;
  float reach = 2.5f + 0.3f * glm::length(view.velocity);
  const float left = length - t;
  if (reach <= left)
    return foot + reach * along;
  reach -= left;
  if (next + 1 >= way.points.size())
    return to + reach * along;
  if (Closed(next, view))
    return to;
  const glm::vec2 after = way.points[next + 1] - to;
  return to + std::min(reach, glm::length(after)) * Unit(after, along);
}

Helm::Orders Helm::FollowWay(const BoatView& view)
{
  const float speedLevel = static_cast<float>(EnergyDistribution::energyLevels[EnergyDistribution::PropulsionSpeed]);
  const float top = 0.95f * (ThrustPerLevel * speedLevel + SteeringPush) / Drag;
  const float brake = std::max(0.6f * ThrustPerLevel * speedLevel, 1.0f);
  const float speed = glm::length(view.velocity);

  // Close enough to a waypoint to start on the next leg: sooner the faster the boat goes.
  const float advance = std::clamp(0.3f * speed, 1.5f, 6.0f);
  while (next + 1 < way.points.size() && !Closed(next, view) && glm::length(way.points[next] - view.position) < advance)
  {
    ++next;
    FindWallsAhead(view);
  }

  wantedSpeed = PlanSpeed(view, top, brake);
  if (foe)
    wantedSpeed = std::min(wantedSpeed, std::sqrt(2.0f * brake * std::max(FoeDistance(view) - FoeFiringRange, 0.0f)));
  const glm::vec2 toCarrot = Carrot(view) - view.position;
  const glm::vec2 direction = Unit(toCarrot, Forward(view));
  // Steer the thrust against the sideways slide too, or the boat skids wide of its line.
  const glm::vec2 error = wantedSpeed * direction - view.velocity;
  const glm::vec2 sideways = error - glm::dot(error, direction) * direction;
  const float wanted = AngleOf(direction * std::max(wantedSpeed, 6.0f) + 1.2f * sideways);

  Orders orders;
  orders.steer = SteerTowards(view, wanted);
  const float ahead = glm::dot(view.velocity, Forward(view));
  const float off = std::fabs(Wrap(wanted - view.heading));
  if (ahead > wantedSpeed + 1.5f)
    orders.throttle = -1;
  else if (off < 0.9f && ahead < wantedSpeed - 0.3f)
    orders.throttle = 1;

  const float dt = InputScript::FrameTime;
  if (backingTime > 0.0f)
  {
    backingTime -= dt;
    orders.throttle = -1;
    return orders;
  }
  slowTime = orders.throttle == 1 && speed < StuckSpeed ? slowTime + dt : 0.0f;
  if (slowTime > StuckTime)
  {
    slowTime = 0.0f;
    backingTime = BackingTime;
  }
  return orders;
}

Helm::Orders Helm::Broadside(const BoatView& view, const std::vector<const Object*>& marks, bool keepToWaypoint)
{
  wantedSpeed = 0.0f;
  const Object* nearest = nullptr;
  glm::vec2 mark{0.0f};
  for (const Target& target : view.targets)
  {
    const bool marked = std::find(marks.begin(), marks.end(), target.object) != marks.end();
    if (marked && (!nearest || glm::length(target.position - view.position) < glm::length(mark - view.position)))
    {
      nearest = target.object;
      mark = target.position;
    }
  }
  const float bearing = AngleOf(mark - view.position);
  // The mark on the port beam or on the starboard beam, whichever is the shorter turn.
  const float portBeam = bearing - Pi / 2.0f;
  const float starboardBeam = bearing + Pi / 2.0f;
  const float beam =
    std::fabs(Wrap(portBeam - view.heading)) < std::fabs(Wrap(starboardBeam - view.heading)) ? portBeam : starboardBeam;
  const bool fast = glm::length(view.velocity) > TurnSpeed;
  const float wanted = fast ? AngleOf(view.velocity) : beam;
  Orders orders;
  orders.steer = SteerTowards(view, wanted);
  // Hold the spot: creep back along the keel when the boat has drifted off its waypoint, else brake.
  const glm::vec2 forward = Forward(view);
  const float ahead = glm::dot(view.velocity, forward);
  const float offset = keepToWaypoint ? glm::dot(way.points[next] - view.position, forward) : 0.0f;
  const float creep = std::fabs(offset) > StopRadius ? (offset > 0.0f ? 1.0f : -1.0f) : 0.0f;
  if (ahead > creep + 0.4f)
    orders.throttle = -1;
  else if (ahead < creep - 0.4f)
    orders.throttle = 1;
  return orders;
}
