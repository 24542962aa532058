/*
 * Checks that a flame burns what it touches at a steady rate, and that its particles and its
 * listener come and go with it. Fire makes the flame, Struck makes a target that records the
 * damage events sent to it, and the tests run frames and count the records. The first frame after
 * a target appears only finds the touch and the burns start with the one after, so the tests run
 * that frame before they count.
 */
#include "gameplay/GameplayFixture.h"

#include "enemies/DamageEvent.h"
#include "enemies/Flame.h"
#include "gameplay/Projectile.h"
#include "graphics/Emitter.h"
#include "physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace
{
const char* const Target = R"({"Physics": {"mass": 1, "motionType": "Kinematic"},
  "Collider": {"type": "Circle", "radius": 0.3, "collisionGroup": "Default Group"}})";

class FlameTest : public GameplayFixture
{
protected:
  // The Projectile carries the damage of 3 that the burns deal. Left unarmed, the flame has its
  // collider and particles but nothing to burn with.
  Object* Fire(bool armed = true)
  {
    CaptureStdout quiet;
    Object* flame = MakeObject(Objects(), 0.0f, 0.0f, 0.2f, "flame");
    if (armed)
      flame->AddComponent(new Projectile(3, glm::vec2(1.0f, 0.0f)));
    return flame;
  }

  Object* Struck(const std::string& name, float x, float y)
  {
    Object* target = Make(name, Target, x, y);
    // Drifting, so the collision pass keeps testing the pair.
    target->GetComponent<Physics>()->velocity = glm::vec2(0.0f, 0.001f);
    // Keeps a copy of each event, so that its damage and contact can be checked once the dispatch
    // is over. The cast is unchecked and relies on this event name being sent with a DamageEvent.
    target->AddListener(EnemyDamagedEvent, [this, target](Event* event) {
      received[target].push_back(*static_cast<DamageEvent*>(event));
    });
    return target;
  }

  void QuietFrame(float dt)
  {
    CaptureStdout quiet;
    Frame(dt);
  }

  // Looks for the flame as the object tied to a listener entry, so it shows the subscription
  // itself and not just its effect.
  bool Listening(const Object* flame)
  {
    const auto& list = space->listeners["FrameStart"];
    return std::any_of(list.begin(), list.end(), [flame](const auto& entry) { return entry.second == flame; });
  }

  bool Drawn(const Emitter* emitter)
  {
    const auto& list = space->renderer.emitters;
    return std::find(list.begin(), list.end(), emitter) != list.end();
  }

  std::map<Object*, std::vector<DamageEvent>> received;
};
}

struct FrameRate
{
  const char* name;
  float dt;
  std::size_t slack; // burns either side of 60 a second that the frames' rounding allows
};

class FlameBurnTest : public FlameTest, public testing::WithParamInterface<FrameRate>
{
};

// The two targets lie on different sides, and each must get the full number of burns: they are not
// shared out between the things touched.
TEST_P(FlameBurnTest, AFlameBurnsEachThingItTouchesSixtyTimesASecondWhateverTheFrameRate)
{
  const FrameRate rate = GetParam();
  Object* flame = Fire();
  Object* east = Struck("east", 0.5f, 0.0f);
  Object* north = Struck("north", 0.0f, 0.5f);
  QuietFrame(rate.dt);
  EXPECT_TRUE(received.empty()) << "nothing touched before the first pass";
  // A quarter of a second: a flame lives for 0.45 s.
  const long frames = std::lround(0.25f / rate.dt);
  for (long frame = 0; frame < frames; ++frame)
    QuietFrame(rate.dt);
  // Counted from the frames really run, since a step need not divide a quarter of a second: 15
  // frames of 1/60 s and 100 of 1/400 s both give 15 burns, but 0.1 s is rounded to 3 frames,
  // which makes 18.
  const double burns = std::round(static_cast<double>(frames) * rate.dt * 60.0);
  for (Object* target : {east, north})
  {
    ASSERT_FALSE(received[target].empty()) << target->name;
    EXPECT_NEAR(static_cast<double>(received[target].size()), burns, static_cast<double>(rate.slack)) << target->name;
    const DamageEvent& burn = received[target].back();
    EXPECT_EQ(burn.name, "EnemyDamaged");
    EXPECT_EQ(burn.damage, 3);
    EXPECT_EQ(burn.contact.other, flame);
  }
}

// At 60 frames a second a flame burns once a frame.
INSTANTIATE_TEST_SUITE_P(Rates, FlameBurnTest,
                         testing::Values(FrameRate{"Sixty", 1.0f / 60.0f, 0},
                                         FrameRate{"FourHundred", 1.0f / 400.0f, 1},
                                         FrameRate{"Thirty", 1.0f / 30.0f, 0}, FrameRate{"Ten", 0.1f, 1}),
                         [](const testing::TestParamInfo<FrameRate>& info) { return std::string(info.param.name); });

// Fifteen frames pass with nothing to touch. Of the two that follow, the first finds the target
// and the second burns it once. If time had gathered during the flight, some 15 burns would land
// together.
TEST_F(FlameTest, AFlameThatFliesBeforeItTouchesBurnsOnlyForTheTimeItTouches)
{
  Object* flame = Fire();
  for (int frame = 0; frame < 15; ++frame)
    QuietFrame(1.0f / 60.0f);
  Object* target = Struck("late", 0.5f, 0.0f);
  QuietFrame(1.0f / 60.0f);
  QuietFrame(1.0f / 60.0f);
  EXPECT_EQ(received[target].size(), 1u) << "a quarter of a second of flight is not burnt into the first touch";
  EXPECT_NE(flame, nullptr);
}

// Three frames of 0.1 s are enough to find the touch and burn, yet end before the flame's 0.45 s
// of life do, so the silence is not due to the flame having gone.
TEST_F(FlameTest, AFlameWithoutAProjectileBurnsNothing)
{
  Fire(false);
  Struck("east", 0.5f, 0.0f);
  for (int frame = 0; frame < 3; ++frame)
    QuietFrame(0.1f);
  EXPECT_TRUE(received.empty());
}

TEST_F(FlameTest, TheFlamesParticlesRideOnItAndGoWithItAsDoesItsListener)
{
  Object* flame = Fire();
  const Flame& component = *flame->GetComponent<Flame>();
  ASSERT_TRUE(component.started);
  const Emitter* emitter = component.emitter;
  ASSERT_NE(emitter, nullptr);
  EXPECT_TRUE(Drawn(emitter));
  EXPECT_TRUE(Listening(flame));
  // The flame sits at the origin, so the world position of the source is its offset alone, about
  // (-0.825, 0.3525).
  const glm::vec3 source = emitter->source->WorldPosition();
  EXPECT_NEAR(source.x, 0.75f * -1.1f, 1e-5f);
  EXPECT_NEAR(source.y, 0.75f * 0.47f, 1e-5f);

  Objects().Destroy(flame);
  QuietFrame(0.1f);
  ASSERT_FALSE(Exists(flame));
  // The lists are checked for being empty, because the flame and its component have gone with the
  // sweep and must not be read.
  EXPECT_TRUE(space->renderer.emitters.empty());
  EXPECT_TRUE(space->listeners["FrameStart"].empty());
  // One more frame start, which would call into the destroyed flame if its listener had stayed
  // behind.
  QuietFrame(0.1f);
}

TEST_F(FlameTest, AFlameOutsideAnySpaceKeepsItsParticlesToItselfAndGoesQuietly)
{
  {
    // This manager belongs to no space, so the flame finds no renderer and no events to join. The
    // inner block destroys it before the checks, so its removal has to work without a space too.
    ObjectManager loose;
    Object* flame = loose.AddObject("flame");
    flame->AddComponent(new Flame);
    CaptureStdout quiet;
    flame->Initialize();
    EXPECT_TRUE(flame->GetComponent<Flame>()->started);
    EXPECT_NE(flame->GetComponent<Flame>()->emitter, nullptr);
  }
  EXPECT_TRUE(space->renderer.emitters.empty());
  EXPECT_TRUE(space->listeners["FrameStart"].empty());
}

// The target lies right on top of the flame, so it is the lack of a collider and not distance that
// keeps it from burning.
TEST_F(FlameTest, AFlameWithoutAColliderBurnsNothing)
{
  Object* flame = Make("flame", R"({"Flame": {}})", 0.0f, 0.0f);
  flame->AddComponent(new Projectile(3, glm::vec2(1.0f, 0.0f)));
  Struck("east", 0.0f, 0.0f);
  for (int frame = 0; frame < 3; ++frame)
    QuietFrame(0.1f);
  EXPECT_TRUE(received.empty());
}
