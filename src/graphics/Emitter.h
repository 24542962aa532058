#pragma once

#include "graphics/Particle.h"

#include <glm/glm.hpp>
#include <vector>

class DepthOrder;
class DrawnBlocks;
class Graphic;
class Shader;
class Texture;
class Transform;

// A fixed pool of particles born at a source transform at a steady rate; they fly outward, shrink
// and die. Drawing also spawns and moves them, so an emitter runs only while its space is drawn.
class Emitter
{
public:
  // Takes ownership of source; the creator parents it to its object's transform.
  Emitter(Shader* shader, Graphic* graphic, Transform* source, float rate, float baseSize, float baseSpeed,
          float baseLifetime, int maximumAngle);
  virtual ~Emitter();
  Emitter(const Emitter&) = delete;
  Emitter& operator=(const Emitter&) = delete;

  // Given blocks, marks every particle drawn on them.
  virtual void Draw(const glm::mat4& projection, DrawnBlocks* drawn = nullptr);
  virtual void Update(float dt);
  // Adds the particles the next Draw draws, in its order: those alive, then those it may spawn at the source.
  void AddDepths(DepthOrder& order);
  // Builds (or rebuilds) the pool; nothing is drawn before it runs.
  void Initialize();

  bool spawningStopped = false;
  Shader* shader;
  Graphic* graphic;
  std::vector<Particle*> particles;
  float rate;
  float baseSize;
  int sizeSteps = 10;
  float baseSpeed;
  int speedSteps = 5;
  bool poolReady = false;
  int poolSize = 500;
  int liveCount = 0;
  float baseLifetime;
  int lifetimeSteps = 10;
  float spawnClock = 0.0f;
  glm::vec4 color{1.0f, 0.9f, 1.0f, 1.0f};
  int minimumAngle = 0;
  int maximumAngle;
  Texture* texture = nullptr;
  Transform* source;
  // How far along z from the source's world position particles are born. A source parented to an object
  // lies at the object's own depth whatever its z (an object's z scale is 0), so a depth of their own
  // (the wake beneath the shore's tiles) is given here.
  float depthOffset = 0.0f;

private:
  void FreePool();
  void Spawn();
  glm::vec3 BirthPosition() const;
  void DrawParticle(Particle& particle, const glm::mat4& projection, DrawnBlocks* drawn);
  void Compact();

  std::vector<Particle> storage;
};
