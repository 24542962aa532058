/*
 * Simulates and draws a pool of particles whose slots are allocated together by Initialize. The
 * first liveCount entries of the pointer list are the live ones; Spawn claims the next entry and
 * Compact restores that split after deaths. Draw runs the whole cycle in order: births due,
 * movement, drawing, compaction. AddDepths reports the depths the next Draw will use, and relies
 * on the list staying unchanged in between.
 */
#include "graphics/Emitter.h"

#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "graphics/DepthOrder.h"
#include "graphics/DrawnBlocks.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicShader.h"
#include "graphics/ShaderTexture.h"
#include "graphics/Texture.h"

#include <cmath>
#include <cstdlib>
#include <glm/gtc/type_ptr.hpp>
#include <iostream>
#include <utility>

namespace
{
// rand() mod range, where an empty range (bad emitter data) gives 0 instead of a division by zero.
int RandomBelow(int range)
{
  const int value = std::rand();
  return range > 0 ? value % range : 0;
}
}

Emitter::Emitter(Shader* shader, Graphic* graphic, Transform* source, float rate, float baseSize, float baseSpeed,
                 float baseLifetime, int maximumAngle)
  : shader(shader), graphic(graphic), rate(rate), baseSize(baseSize), baseSpeed(baseSpeed),
    baseLifetime(baseLifetime), maximumAngle(maximumAngle), source(source)
{
}

Emitter::~Emitter()
{
  std::cout << "Emitter destructor clears pool" << std::endl;
  FreePool();
  if (source && source->Parent())
    source->ChangeParent(nullptr);
  delete source;
}

void Emitter::FreePool()
{
  particles.clear();
  storage.clear();
  poolReady = false;
}

void Emitter::Initialize()
{
  FreePool();
  // The particles list points into storage, which must therefore not be resized until the next
  // FreePool.
  storage.resize(static_cast<std::size_t>(poolSize));
  for (Particle& particle : storage)
  {
    const int a = RandomBelow(maximumAngle - minimumAngle);
    const int s = RandomBelow(speedSteps);
    const int l = RandomBelow(lifetimeSteps);
    const int z = RandomBelow(sizeSteps);
    particle.angle = static_cast<float>(minimumAngle + a) * 3.1415927f / 180.0f;
    particle.speed = static_cast<float>(s + 1) * baseSpeed;
    particle.initialLife = particle.life = static_cast<float>(l + 1) * baseLifetime;
    // With 10 steps the size lies between 1.1 and 2 times baseSize: a baseSize of 0.5 gives 0.55
    // to 1.0.
    particle.initialSize = particle.size =
      baseSize / static_cast<float>(sizeSteps) * static_cast<float>(z + 1) + baseSize;
    particle.fade = 0.0f;
    particle.transform = Transform();
    particles.push_back(&particle);
  }
  poolReady = true;
  liveCount = 0;
}

void Emitter::Spawn()
{
  // A full pool drops the birth rather than replace a live particle.
  if (liveCount >= poolSize)
    return;
  Particle& particle = *particles[static_cast<std::size_t>(liveCount)];
  particle.transform.SetPosition(BirthPosition());
  particle.life = particle.initialLife;
  particle.fade = 1.0f;
  particle.size = particle.initialSize;
  ++liveCount;
}

glm::vec3 Emitter::BirthPosition() const
{
  return source->WorldPosition() + glm::vec3(0.0f, 0.0f, depthOffset);
}

void Emitter::Draw(const glm::mat4& projection, DrawnBlocks* drawn)
{
  if (!poolReady)
    return;
  const float dt = EngineGlobals::dt;
  // A rate of zero or less would never (or, negative, always) reach the next birth.
  if (rate > 0.0f)
  {
    const float interval = 1.0f / rate;
    spawnClock += dt;
    // A long frame can owe several births: at rate 20, a clock of 0.12 yields two and keeps 0.02.
    // The clock runs down even while spawning is stopped, so resuming releases no burst.
    while (spawnClock > interval)
    {
      if (!spawningStopped)
        Spawn();
      spawnClock -= interval;
    }
  }
  Update(dt);
  if (shader && graphic)
  {
    shader->Use();
    for (int i = 0; i < liveCount; ++i)
      DrawParticle(*particles[static_cast<std::size_t>(i)], projection, drawn);
  }
  Compact();
}

void Emitter::AddDepths(DepthOrder& order)
{
  if (!poolReady || !shader || !graphic)
    return;
  // Moving and shrinking a particle leave its depth as it is.
  for (int i = 0; i < liveCount; ++i)
    order.AddAt(particles[static_cast<std::size_t>(i)]->transform.position);
  // Newborns all start at one point, so one entry covers however many appear; it is added even if
  // spawning is stopped or the pool is full.
  if (rate > 0.0f)
    order.AddAt(BirthPosition());
}

void Emitter::Update(float dt)
{
  for (int i = 0; i < liveCount; ++i)
  {
    Particle& particle = *particles[static_cast<std::size_t>(i)];
    // Skipping a particle without life also keeps the division below away from an initialLife of
    // zero.
    if (particle.life <= 0.0f)
      continue;
    particle.life -= dt;
    particle.transform.position.x += particle.speed * dt * std::cos(particle.angle);
    particle.transform.position.y += particle.speed * dt * std::sin(particle.angle);
    // The size uses the fade of the step before, so a newborn is first drawn at full size: with a
    // life of 2 and a dt of 0.5 the factor is 1, then 0.75.
    particle.size = particle.initialSize * particle.fade;
    particle.transform.SetScale(glm::vec3(particle.size, particle.size, 1.0f));
    particle.fade = particle.life / particle.initialLife;
  }
}

void Emitter::DrawParticle(Particle& particle, const glm::mat4& projection, DrawnBlocks* drawn)
{
  auto* textured = dynamic_cast<ShaderTexture*>(shader);
  // A texture that failed to load was reported by the cache; its particles stay invisible.
  if (textured && !texture)
    return;
  if (textured)
  {
    const glm::vec3 scale = particle.transform.scale;
    // The widened scale does not build up over frames, since Update sets it afresh from the size.
    particle.transform.SetScale(glm::vec3(scale.x * (1.0f + texture->aspectRatio), 2.0f * scale.y, 2.0f * scale.z));
  }
  const glm::mat4 matrix = projection * particle.transform.GetMatrix();
  if (drawn)
    drawn->AddQuad(matrix);
  if (textured)
  {
    textured->Use();
    glBindTexture(GL_TEXTURE_2D, texture->id);
    glUniformMatrix4fv(textured->transformation, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform4f(textured->in_color, color.r, color.g, color.b, 1.0f);
    // Particles never glow. Left as it was, the program's glow would be whatever the last picture drawn
    // with it asked for, and the wake would flicker into a glow behind a muzzle flash.
    glUniform1i(textured->additive, 0);
  }
  else if (auto* plain = dynamic_cast<GraphicShader*>(shader))
  {
    glUniform4f(plain->in_color, color.r, color.g, color.b, particle.fade);
    glUniformMatrix4fv(plain->transformation, 1, GL_FALSE, glm::value_ptr(matrix));
  }
  CheckOpenGL("GraphicSprite", "Draw", "Encountered while setting the GraphicShader's color uniform.");
  graphic->Draw();
}

// Trims dead entries off the end, then fills a dead slot with the last live pointer, which changes
// the draw order. For dead, A, dead, B, dead the result is B, A with a liveCount of 2.
void Emitter::Compact()
{
  for (int i = 0; i < liveCount; ++i)
  {
    while (liveCount > 0 && particles[static_cast<std::size_t>(liveCount - 1)]->life <= 0.0f)
      --liveCount;
    if (i < liveCount && particles[static_cast<std::size_t>(i)]->life <= 0.0f)
    {
      --liveCount;
      std::swap(particles[static_cast<std::size_t>(i)], particles[static_cast<std::size_t>(liveCount)]);
    }
  }
}
