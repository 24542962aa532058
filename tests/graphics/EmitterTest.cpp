/*
 * Steps a particle emitter frame by frame and checks its births, motion, shrinking and deaths,
 * then the pixels it draws. Most tests give it no shader or graphic, so one Draw call still
 * spawns, moves and compacts without a window. The step length reaches Draw through a global that
 * has to be set before the call. Live particles occupy the front of the pointer list and liveCount
 * marks where they end; the tests read and change both directly.
 */
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"

#include "core/EngineGlobals.h"
#include "graphics/Emitter.h"
#include "graphics/GraphicPool.h"
#include "graphics/ShaderPool.h"
#include "graphics/GraphicShader.h"
#include "graphics/ShaderTexture.h"
#include "graphics/TextureCache.h"
#include "objects/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
// An emitter without a program: spawning, moving and compaction run, nothing is drawn.
std::unique_ptr<Emitter> Headless(float rate, float baseLifetime)
{
  auto emitter = std::make_unique<Emitter>(nullptr, nullptr, new Transform, rate, 0.17f, 0.25f, baseLifetime, 360);
  emitter->Initialize();
  return emitter;
}

void Frame(Emitter& emitter, float dt)
{
  // Draw takes only a matrix, so the step has to be in the global before the call.
  EngineGlobals::dt = dt;
  emitter.Draw(glm::mat4(1.0f));
}

class EmitterTest : public ::testing::Test
{
protected:
  // A fixed seed makes the random angles, speeds, lives and sizes repeat from run to run.
  void SetUp() override { std::srand(7); }
  void TearDown() override { EngineGlobals::dt = 0.0f; }
  // As a fixture member it outlives the emitters local to a test body, so their destructors still
  // print into it.
  CaptureStdout quiet; // the destructor's line is checked in its own test
};
}

TEST_F(EmitterTest, PoolDrawsEachSlotsRandomValuesOnceWithinTheirSteps)
{
  auto emitter = Headless(200.0f, 0.25f);
  ASSERT_TRUE(emitter->poolReady);
  ASSERT_EQ(emitter->particles.size(), 500u);
  EXPECT_EQ(emitter->liveCount, 0);
  for (Particle* particle : emitter->particles)
  {
    EXPECT_GE(particle->angle, 0.0f);
    EXPECT_LT(particle->angle, 2.0f * 3.1415927f);
    // Speeds are whole multiples, 1 to 5, of the base 0.25. Lives span 1 to 10 times their base
    // and sizes 1.1 to 2 times theirs.
    const float speedSteps = particle->speed / 0.25f;
    EXPECT_NEAR(speedSteps, std::round(speedSteps), 1e-4);
    EXPECT_GE(speedSteps, 0.999f);
    EXPECT_LE(speedSteps, 5.001f);
    EXPECT_GE(particle->initialLife, 0.25f - 1e-6f);
    EXPECT_LE(particle->initialLife, 2.5f + 1e-6f);
    EXPECT_GE(particle->initialSize, 0.17f * 1.1f - 1e-6f);
    EXPECT_LE(particle->initialSize, 0.17f * 2.0f + 1e-6f);
    EXPECT_EQ(particle->fade, 0.0f);
  }
}

TEST_F(EmitterTest, SpawnClockBirthsThreeIn16MillisecondsAtRate200AndCarriesTheRest)
{
  auto emitter = Headless(200.0f, 0.25f);
  Frame(*emitter, 0.016f);
  EXPECT_EQ(emitter->liveCount, 3);
  EXPECT_NEAR(emitter->spawnClock, 0.001f, 1e-5f);
  Frame(*emitter, 0.003f);
  EXPECT_EQ(emitter->liveCount, 3) << "0.005 s is not passed yet";
  Frame(*emitter, 0.0011f);
  EXPECT_EQ(emitter->liveCount, 4);
}

TEST_F(EmitterTest, ParticlesAreBornAtTheSourcesWorldPositionAndFlyAlongTheirAngle)
{
  // Declared before the emitter so that it is destroyed after it: the emitter's destruction
  // detaches the source from this parent.
  Transform parent;
  parent.SetPosition(glm::vec3(10.0f, -4.0f, 0.0f));
  auto* source = new Transform;
  source->SetPosition(glm::vec3(-1.1f, 0.47f, -10.0f));
  source->ChangeParent(&parent);
  Emitter emitter(nullptr, nullptr, source, 100.0f, 0.3f, 0.5f, 1.0f, 359);
  emitter.Initialize();

  Frame(emitter, 0.0101f);
  ASSERT_EQ(emitter.liveCount, 1);
  Particle& particle = *emitter.particles[0];
  // The first update runs in the birth frame.
  const glm::vec3 start(8.9f, -3.53f, -10.0f);
  // The newborn moves by the whole frame of 0.0101 s, not just the 0.0001 s left since its birth
  // fell due at 0.01 s.
  EXPECT_NEAR(particle.transform.position.x, start.x + particle.speed * 0.0101f * std::cos(particle.angle), 1e-4f);
  EXPECT_NEAR(particle.transform.position.y, start.y + particle.speed * 0.0101f * std::sin(particle.angle), 1e-4f);
  EXPECT_FLOAT_EQ(particle.transform.position.z, start.z);
  EXPECT_FLOAT_EQ(particle.size, particle.initialSize) << "the first update uses the birth fade of 1";
  EXPECT_FLOAT_EQ(particle.transform.scale.x, particle.initialSize);
  EXPECT_NEAR(particle.fade, (particle.initialLife - 0.0101f) / particle.initialLife, 1e-6f);
  // Only the source hangs on the parent; particles take its world position at birth without
  // becoming children.
  EXPECT_EQ(parent.Children().size(), 1u);
}

TEST_F(EmitterTest, ParticlesShrinkLinearlyWithTheirRemainingLife)
{
  Emitter emitter(nullptr, nullptr, new Transform, 200.0f, 0.17f, 0.25f, 0.25f, 360);
  emitter.Initialize();
  Particle& particle = *emitter.particles[0];
  // Set before the birth, which starts life from this stored value, so the fades below can be
  // worked out exactly.
  particle.initialLife = 0.25f;
  Frame(emitter, 0.0051f);
  ASSERT_EQ(emitter.liveCount, 1);
  EXPECT_FLOAT_EQ(particle.size, particle.initialSize);
  EngineGlobals::dt = 0.05f;
  // Size follows the fade left by the update before, so it lags one step: the first 0.05 s update
  // still uses the age 0.0051, giving 0.9796, and the next two give 0.7796 and 0.5796.
  const float expected[] = {(0.25f - 0.0051f) / 0.25f, (0.25f - 0.0551f) / 0.25f, (0.25f - 0.1051f) / 0.25f};
  for (float fade : expected)
  {
    emitter.Update(0.05f);
    EXPECT_NEAR(particle.size, particle.initialSize * fade, 1e-5f);
  }
}

TEST_F(EmitterTest, StoppedSpawningLetsTheLiveOnesDieAndNoBurstFollowsARestart)
{
  auto emitter = Headless(200.0f, 0.05f);
  Frame(*emitter, 0.05f);
  EXPECT_GT(emitter->liveCount, 0);
  emitter->spawningStopped = true;
  Frame(*emitter, 0.05f);
  const int afterStop = emitter->liveCount;
  EXPECT_GT(afterStop, 0);
  for (int frame = 0; frame < 50; ++frame)
    Frame(*emitter, 0.01f);
  EXPECT_EQ(emitter->liveCount, 0) << "the longest life is 0.5 s";
  EXPECT_LT(emitter->spawnClock, 0.005f) << "the clock kept running while stopped";
  emitter->spawningStopped = false;
  // 0.006 s covers one interval of 0.005 s. Had the clock run through the 0.55 s stop, about 110
  // births would come at once.
  Frame(*emitter, 0.006f);
  EXPECT_EQ(emitter->liveCount, 1);
}

TEST_F(EmitterTest, AFullPoolSkipsBirthsUntilParticlesDie)
{
  auto emitter = Headless(200.0f, 100.0f);
  Frame(*emitter, 3.0f); // 600 births asked for
  EXPECT_EQ(emitter->liveCount, 500);
  Frame(*emitter, 0.1f);
  EXPECT_EQ(emitter->liveCount, 500);
  // Steps of 7 hit ten different slots, 0 to 63, spread through the live range rather than at its
  // end.
  for (int i = 0; i < 10; ++i)
    emitter->particles[static_cast<std::size_t>(i * 7)]->life = 0.0f;
  Frame(*emitter, 0.0001f);
  EXPECT_EQ(emitter->liveCount, 490) << "the dead ones are swapped out of the live range";
  for (int i = 0; i < emitter->liveCount; ++i)
    EXPECT_GT(emitter->particles[static_cast<std::size_t>(i)]->life, 0.0f);
  // 0.025 s is five intervals, hence 495. Births skipped while the pool was full are not owed
  // later, or the ten free slots would all fill.
  Frame(*emitter, 0.025f);
  EXPECT_EQ(emitter->liveCount, 495);
}

TEST_F(EmitterTest, CompactionKeepsEveryLiveParticleAndEveryPointer)
{
  auto emitter = Headless(1000.0f, 100.0f);
  Frame(*emitter, 0.0201f);
  ASSERT_EQ(emitter->liveCount, 20);
  std::vector<Particle*> survivors;
  for (int i = 0; i < 20; ++i)
  {
    Particle* particle = emitter->particles[static_cast<std::size_t>(i)];
    // Kills nine of the twenty, leaving eleven. With the last three dead as well, a swap from the
    // end can bring in another dead particle, which must not be left in the live range.
    if (i % 3 == 0 || i >= 17)
      particle->life = -1.0f;
    else
      survivors.push_back(particle);
  }
  emitter->spawningStopped = true;
  // A zero step with spawning stopped ages nothing and adds nothing, so only compaction can change
  // the list.
  Frame(*emitter, 0.0f);
  ASSERT_EQ(emitter->liveCount, static_cast<int>(survivors.size()));
  std::vector<Particle*> live(emitter->particles.begin(), emitter->particles.begin() + emitter->liveCount);
  // Compaction may reorder the particles, so both sides are sorted and compared as sets.
  std::sort(live.begin(), live.end());
  std::sort(survivors.begin(), survivors.end());
  EXPECT_EQ(live, survivors);
  std::vector<Particle*> all = emitter->particles;
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::unique(all.begin(), all.end()), all.end()) << "no slot lost or doubled";
}

TEST_F(EmitterTest, BadRatesAndAnglesDoNotHangOrDivideByZero)
{
  // Neither rate gives a usable interval: 1/0 is not finite, and a negative one would never use up
  // the clock.
  for (float rate : {0.0f, -50.0f})
  {
    auto emitter = Headless(rate, 1.0f);
    Frame(*emitter, 0.5f);
    EXPECT_EQ(emitter->liveCount, 0) << rate;
  }
  // An angle range of 0 cannot serve as a divisor for random draws; every particle then gets angle
  // 0.
  Emitter narrow(nullptr, nullptr, new Transform, 100.0f, 0.3f, 0.5f, 0.1f, 0);
  narrow.Initialize();
  for (Particle* particle : narrow.particles)
    EXPECT_EQ(particle->angle, 0.0f);
}

TEST(EmitterLifetimeTest, DestructionPrintsOnceAndDetachesTheSource)
{
  Transform parent;
  auto* source = new Transform;
  source->ChangeParent(&parent);
  CaptureStdout capture;
  {
    // The inner block ends the emitter's life before the captured text is read. The exact match
    // also shows that Initialize prints nothing.
    Emitter emitter(nullptr, nullptr, source, 10.0f, 1.0f, 1.0f, 1.0f, 360);
    emitter.Initialize();
  }
  EXPECT_EQ(capture.Text(), "Emitter destructor clears pool\n");
  EXPECT_TRUE(parent.Children().empty());
}

using EmitterDrawTest = GLContextFixture;

TEST_F(EmitterDrawTest, DrawsUntexturedAndTexturedParticlesWithoutOpenGLFaults)
{
  ClearWindow();
  CaptureStdout quiet;
  // Speed 0 keeps the particle at the origin, and a life of at least 10 s means 0.0101 s of age
  // costs it about 0.1% of its fade at most.
  Emitter plain(ShaderPool::graphicShader, GraphicPool::defaultGraphic, new Transform, 100.0f, 0.5f, 0.0f, 10.0f, 360);
  plain.color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
  plain.Initialize();
  EngineGlobals::dt = 0.0101f;
  plain.Draw(glm::mat4(1.0f));
  // Put back by hand, as EmitterTest's TearDown does not run for this fixture.
  EngineGlobals::dt = 0.0f;
  ASSERT_EQ(plain.liveCount, 1);
  // A still particle of size 0.5..1 at the origin, in clip space: the middle of the window turns red.
  const Pixel red = ReadPixel(EngineGlobals::drawableWidth / 2, EngineGlobals::drawableHeight / 2);
  EXPECT_GE(red[0], 253) << "faded by its tiny age only";
  EXPECT_EQ(red[1], 0);
  EXPECT_EQ(red[2], 0);

  Emitter textured(ShaderPool::textureShader, GraphicPool::textureGraphic, new Transform, 100.0f, 0.5f, 0.0f, 10.0f, 360);
  textured.texture = GetTexture(std::string(HULLRUN_FIXTURES) + "/png/valid_8x8.png");
  ASSERT_NE(textured.texture, nullptr);
  textured.Initialize();
  EngineGlobals::dt = 0.0101f;
  textured.Draw(glm::mat4(1.0f));
  EngineGlobals::dt = 0.0f;
  const Pixel middle = ReadPixel(EngineGlobals::drawableWidth / 2, EngineGlobals::drawableHeight / 2);
  // Orange tinted by the emitter's default colour (1, 0.9, 1).
  EXPECT_NEAR(middle[0], 255, 2);
  // The tint's 0.9 scales green only: about 128 in the picture becomes 115.
  EXPECT_NEAR(middle[1], 115, 3);
  EXPECT_NEAR(middle[2], 0, 2);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
