#pragma once

#include "support/Occurrences.h"
#include "gameplay/GameplayFixture.h"

#include "enemies/DamageEvent.h"
#include "enemies/EngagedEnemies.h"

#include <cstdint>
#include <string>

// The gameplay space with a player to find, the engaged-enemies count started from 0 and put back after,
// and ways to hurt things the way shots and flames do.
class EnemyFixture : public GameplayFixture
{
protected:
  void SetUp() override
  {
    GameplayFixture::SetUp();
    savedEngaged = EngagedEnemies::count;
    EngagedEnemies::count = 0;
  }

  void TearDown() override
  {
    GameplayFixture::TearDown();
    EngagedEnemies::count = savedEngaged;
  }

  // A round body of a collision group, kept still unless the test moves it.
  Object* Body(const std::string& name, const std::string& group, float x, float y)
  {
    return Make(name,
                R"({"Physics": {"mass": 1, "motionType": "Kinematic"},
      "Collider": {"type": "Circle", "radius": 0.5, "collisionGroup": ")" +
                  group + "\"}}",
                x, y);
  }

  // A stand-in for the boat: found by name and touched as group "Player".
  Object* Player(float x, float y) { return Body("Player", "Player", x, y); }

  // A thing that deals damage from afar, in the collision group given ("" for a dealer with no collider).
  Object* Dealer(const std::string& group)
  {
    return group.empty() ? Make("dealer", "{}") : Body("dealer", group, 0.0f, 100.0f);
  }

  static void Hurt(Object& target, Object& dealer, std::int32_t damage, glm::vec2 normal = {1.0f, 0.0f})
  {
    Contact contact;
    contact.other = &dealer;
    contact.normal = normal;
    DamageEvent event(damage, contact);
    target.Dispatch(&event);
  }

  Object* Archetype(const std::string& name, float x, float y, float z = 0.0f)
  {
    CaptureStdout quiet;
    return MakeObject(Objects(), x, y, z, name);
  }

  void QuietFrame(float dt)
  {
    CaptureStdout quiet;
    Frame(dt);
  }

private:
  std::int32_t savedEngaged = 0;
};
