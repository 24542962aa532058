/*
 * Copies one frame of the game's state into plain fields for the helm and the gunner to read. Look
 * checks that the bottom space is a level and that the boat has the components it needs before it
 * fills in the boat, its mounts and the live targets. After a false result the position, heading
 * and mount fields keep an earlier frame's values, so the result has to be tested first.
 */
#include "BoatView.h"

#include "gameplay/BoatShoot.h"
#include "gameplay/CharacterController.h"
#include "objects/Object.h"
#include "physics/Physics.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/State.h"
#include "status/CharacterHealth.h"

#include <glm/gtc/constants.hpp>

namespace
{
const char* const TargetKinds[] = {"woodWall", "mine", "turret", "enemyBoat"};

bool IsTarget(const std::string& name)
{
  for (const char* kind : TargetKinds)
    if (name == kind)
      return true;
  return false;
}

glm::vec2 Planar(const glm::vec3& point)
{
  return glm::vec2(point.x, point.y);
}

// The swivels face the boat's port and starboard beams, as BoatShoot places them.
float MountFacing(int mount)
{
  return mount < 2 ? glm::half_pi<float>() : -glm::half_pi<float>();
}
}

bool BoatView::Look()
{
  level = nullptr;
  boat = nullptr;
  targets.clear();
  const auto& spaces = SpaceManager::Spaces();
  if (spaces.empty() || spaces.front()->state->type != LevelState)
    return false;
  level = spaces.front();
  boat = level->state->objects.Find("Player");
  const auto* physics = boat ? boat->GetComponent<Physics>() : nullptr;
  const auto* controller = boat ? boat->GetComponent<CharacterController>() : nullptr;
  const auto* guns = boat ? boat->GetComponent<BoatShoot>() : nullptr;
  const auto* hull = boat ? boat->GetComponent<CharacterHealth>() : nullptr;
  // The mount loop below indexes the swivels up to MountCount, so any other number of them counts
  // as no boat.
  if (!physics || !controller || !guns || !hull || guns->swivels.size() != MountCount)
    return false;
  position = Planar(boat->transform.position);
  velocity = physics->velocity;
  heading = boat->transform.rotation;
  rudder = controller->rudder;
  health = hull->health;
  selectedMount = guns->selectedMount;
  for (int mount = 0; mount < MountCount; ++mount)
  {
    pivots[mount] = Planar(guns->swivels[mount]->transform.WorldPosition());
    // Not wrapped: a heading of 3.0 gives a port mount 4.57, past pi, and Gunner::Solve wraps the
    // difference.
    facings[mount] = heading + MountFacing(mount);
    projectiles[mount] = guns->weapons[mount].projectile;
  }
  for (const Object* object : level->state->objects.Objects())
  {
    if (!object->alive || !IsTarget(object->name))
      continue;
    const auto* moving = object->GetComponent<Physics>();
    targets.push_back(
      {object, object->name, Planar(object->transform.position), moving ? moving->velocity : glm::vec2(0.0f)});
  }
  return true;
}
