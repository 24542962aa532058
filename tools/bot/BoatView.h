#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

class Object;
class Space;

// Something the gunner can shoot at.
struct Target
{
  const Object* object = nullptr;
  std::string kind; // the archetype: "woodWall", "mine", "turret" or "enemyBoat"
  glm::vec2 position{0.0f};
  glm::vec2 velocity{0.0f};
};

// What the bot sees of the game after a frame: the boat in the level at the bottom of the stack, its
// controls' state and everything in the level that can be shot.
class BoatView
{
public:
  static constexpr int MountCount = 4;

  // False when no level with a boat is being played (a transition, the lose screen, the credits).
  bool Look();

  Space* level = nullptr;
  Object* boat = nullptr;
  glm::vec2 position{0.0f};
  glm::vec2 velocity{0.0f};
  float heading = 0.0f;
  float rudder = 0.0f;
  float health = 0.0f;
  int selectedMount = 0;
  // Where each gun mount turns, in the world, and the way it faces at the middle of its arc.
  std::array<glm::vec2, MountCount> pivots{};
  std::array<float, MountCount> facings{};
  std::array<std::string, MountCount> projectiles{};
  std::vector<Target> targets;
};
