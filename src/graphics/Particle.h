#pragma once

#include "objects/Transform.h"

// One slot of an emitter's pool. Its random speed, direction, life and size are drawn once, when
// the pool is built, and reused every time the slot is reborn.
struct Particle
{
  float life = 0.0f;
  float speed = 0.0f;
  float angle = 0.0f;
  float fade = 0.0f;
  float size = 0.0f;
  float initialLife = 0.0f;
  float initialSize = 0.0f;
  Transform transform;
};
