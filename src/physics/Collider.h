#pragma once

#include "objects/Component.h"
#include "physics/Contact.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

class CollisionManager;

// A 2D shape taking part in its object manager's collision pass. Boxes and circles share the component
// name "Collider", so gameplay code finds either through GetComponent<Collider>() and polls the results
// of the previous pass in `collided` and `contacts`.
class Collider : public Component
{
public:
  enum class Shape : std::int32_t
  {
    Box = 0,
    Circle = 1
  };

  static constexpr int OutlinePointCount = 8;
  using OutlinePoints = std::array<glm::vec2, OutlinePointCount>;

  Collider(Shape shape, std::string collisionGroup);
  ~Collider() override;
  Collider(const Collider&) = delete;
  Collider& operator=(const Collider&) = delete;

  // Registers with the collision manager of the owner's object manager and logs it.
  void Initialize() override;
  // Runs the shape test for this pair; true when the shapes overlap.
  virtual bool Collide(Collider* other) = 0;
  // Eight points on the outline, relative to the owner's position.
  virtual OutlinePoints GetOutlinePoints() const = 0;

  Shape shape;
  bool collided = false;
  std::string collisionGroup;
  std::vector<Contact> contacts;

private:
  CollisionManager* registeredWith = nullptr;
};
