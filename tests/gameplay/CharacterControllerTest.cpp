/*
 * Drives a boat's CharacterController with simulated keys and chosen frame times, then checks the
 * rudder, force, velocity, wakes, autopilot and engine sound that result. A typical test sets the
 * energy levels, makes a boat, presses keys, calls Frame with a dt and reads the results straight
 * from the components. Held keys and energy levels live outside the boat and outlast it, so tests
 * that loop over cases release them or set them again. The kinematic boat also keeps its force
 * from frame to frame, so that force is read after a single frame or as a difference.
 */
#include "support/Occurrences.h"
#include "gameplay/GameplayFixture.h"

#include "gameplay/CharacterController.h"
#include "graphics/Emitter.h"
#include "objects/ComponentRegistry.h"
#include "physics/Collider.h"
#include "physics/Physics.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
// Key codes for the fixture's Key: W and S are throttle ahead and reverse, A and D steer left and
// right, and LeftCtrl with A flips the autopilot. ReleaseAll lists them by hand, so a key added
// here for a looping test belongs there too.
constexpr int W = 26;
constexpr int S = 22;
constexpr int A = 4;
constexpr int D = 7;
constexpr int LeftCtrl = 224;

// Kinematic, so the physics step neither integrates nor clears the force and leaves both velocities as
// the controller wrote them.
const char* const KinematicBoat = R"({"Physics": {"mass": 2, "motionType": "Kinematic"},
  "Collider": {"type": "Box", "width": 2.6, "height": 1.1, "collisionGroup": "Player"},
  "CharacterController": {"engineSound": "event:/SFX/somethingElse"}})";

class DriveTest : public GameplayFixture
{
protected:
  // Starts each test with one level of propulsion (index 0) and one of turning (index 1). Expected
  // values such as a force of 12 or a rudder limit of 18 rest on these levels wherever a test does
  // not set its own.
  void SetUp() override
  {
    GameplayFixture::SetUp();
    EnergyDistribution::energyLevels = {1, 1, 0, 0};
  }

  Object* Boat(float x = 0.0f, float y = 0.0f) { return Make("Player", KinematicBoat, x, y); }
  // Controller and Body dereference the component without a check, so they suit only objects made
  // from JSON that has it. The test for missing components calls GetComponent itself for that
  // reason.
  static CharacterController& Controller(Object* boat) { return *boat->GetComponent<CharacterController>(); }
  static Physics& Body(Object* boat) { return *boat->GetComponent<Physics>(); }

  // Destroying a boat does not let go of its keys; without this call a key held in one case would
  // also steer or drive the next case's boat.
  void ReleaseAll()
  {
    for (int key : {W, S, A, D, LeftCtrl})
      Key(key, false);
  }
};
}

TEST_F(DriveTest, RudderTurnsAgainstTheKeyAtTheTurningEnergysRateAndStopsAtItsLimit)
{
  struct Case
  {
    int key;
    std::int32_t turning;
    // The rudder moves 91 per second for each turning level: 91 × 0.1 = 9.1 at level 1 and 18.2 at
    // level 2.
    float afterOneFrame; // at dt 0.1
    float angularVelocity;
    float limit;
  };
  // The right key turns clockwise (negative), the left key counter-clockwise.
  for (const Case& held :
       {Case{D, 1, -9.1f, -0.2022f, -18.0f}, Case{A, 1, 9.1f, 0.2022f, 18.0f}, Case{D, 2, -18.2f, -0.4044f, -36.0f}})
  {
    EnergyDistribution::energyLevels = {1, held.turning, 0, 0};
    Object* boat = Boat();
    Key(held.key, true);
    Frame(0.1f);
    EXPECT_NEAR(Controller(boat).rudder, held.afterOneFrame, 1e-4f) << held.key << " " << held.turning;
    // Angular velocity is the rudder divided by 45, so 9.1 gives 0.2022.
    EXPECT_NEAR(Body(boat).angularVelocity, held.angularVelocity, 1e-4f) << held.key << " " << held.turning;
    // The limit is 18 per turning level and is met in the second frame: 9.1 + 9.1 = 18.2 is cut to
    // 18, and 36.4 to 36 at level 2. The four frames after that show that the rudder holds there
    // while the key stays down.
    for (int frame = 0; frame < 5; ++frame)
      Frame(0.1f);
    EXPECT_FLOAT_EQ(Controller(boat).rudder, held.limit) << held.key << " " << held.turning;
    EXPECT_FLOAT_EQ(Body(boat).angularVelocity, held.limit / 45.0f) << held.key << " " << held.turning;
    ReleaseAll();
    Objects().Destroy(boat);
  }
}

TEST_F(DriveTest, ReleasedRudderComesBackFromTheLimitIn18Over91Seconds)
{
  for (const float dt : {0.05f, 0.01f})
  {
    Object* boat = Boat();
    Key(D, true);
    // Two frames are needed to reach the limit, since one brings the rudder only to -9.1.
    Frame(0.1f);
    Frame(0.1f);
    ASSERT_FLOAT_EQ(Controller(boat).rudder, -18.0f);
    Key(D, false);
    // The first frame at or past 18/91 s brings it to rest; the one before still has some way to go.
    const int frames = static_cast<int>(std::ceil(18.0f / 91.0f / dt));
    // Stops one frame short of rest. At 0.05 s, 18 / 91 / 0.05 = 3.96 rounds up to 4, and three
    // frames leave 18 - 3 × 4.55 = 4.35. At 0.01 s it is 20 frames, and 19 of them leave 0.71,
    // still beyond the 0.5 tested below.
    for (int frame = 1; frame < frames; ++frame)
      Frame(dt);
    EXPECT_LT(Controller(boat).rudder, -0.5f) << dt;
    Frame(dt);
    EXPECT_NEAR(Controller(boat).rudder, 0.0f, 1e-4f) << dt;
    // Another frame must leave exactly zero; a return step that was not stopped at the centre
    // would swing the rudder to the other side.
    Frame(dt);
    EXPECT_EQ(Controller(boat).rudder, 0.0f) << dt;
    Objects().Destroy(boat);
  }
}

TEST_F(DriveTest, TurningEnergyTakenOutMidTurnCutsTheRudderToItsNewLimit)
{
  struct Case
  {
    std::int32_t turningAfter;
    float rudder;
  };
  for (const Case& cut : {Case{1, -18.0f}, Case{0, 0.0f}})
  {
    EnergyDistribution::energyLevels = {1, 2, 0, 0};
    Object* boat = Boat();
    Key(D, true);
    for (int frame = 0; frame < 3; ++frame)
      Frame(0.1f);
    ASSERT_FLOAT_EQ(Controller(boat).rudder, -36.0f);
    Key(D, false);
    EnergyDistribution::energyLevels[EnergyDistribution::PropulsionTurning] = cut.turningAfter;
    // The frame is so short that the ordinary return, at 91 per second, would move the rudder by
    // about 0.1. Landing on -18 or 0 at once can therefore come only from the new limit.
    Frame(0.001f);
    EXPECT_FLOAT_EQ(Controller(boat).rudder, cut.rudder) << cut.turningAfter;
    EXPECT_FLOAT_EQ(Body(boat).angularVelocity, cut.rudder / 45.0f) << cut.turningAfter;
    Objects().Destroy(boat);
  }
}

TEST_F(DriveTest, DriftLosesOneHundredthOfTheSideSpeedEverySixtiethOfASecondWhateverTheFrameTime)
{
  // The share of side speed kept in a frame is 0.99 to the power of 60 × dt. At 0.1 s that is
  // 0.99^6 = 0.94148, so 10 becomes 9.4148 and then 8.86385. In the last case the boat faces +y,
  // which makes x the sideways axis: 0.99^30 = 0.7397 turns -10 into -7.397.
  struct Case
  {
    float dt;
    float heading;
    glm::vec2 velocity;
    glm::vec2 afterOne;
    glm::vec2 afterTwo;
  };
  const float halfPi = 1.5707964f;
  // Only the sideways part bleeds, 0.99 of it kept for each 1/60 s; speed along the heading is kept.
  for (const Case& drift : {Case{1.0f / 60.0f, 0.0f, {0.0f, 10.0f}, {0.0f, 9.9f}, {0.0f, 9.801f}},
                            Case{1.0f / 400.0f, 0.0f, {0.0f, 10.0f}, {0.0f, 9.98494f}, {0.0f, 9.96989f}},
                            Case{0.1f, 0.0f, {5.0f, 10.0f}, {5.0f, 9.41480f}, {5.0f, 8.86385f}},
                            Case{0.5f, halfPi, {-10.0f, 5.0f}, {-7.39700f, 5.0f}, {-5.47157f, 5.0f}}})
  {
    Object* boat = Boat();
    boat->transform.SetRotation(drift.heading);
    Body(boat).velocity = drift.velocity;
    Frame(drift.dt);
    EXPECT_NEAR(Body(boat).velocity.x, drift.afterOne.x, 1e-4f) << drift.dt;
    EXPECT_NEAR(Body(boat).velocity.y, drift.afterOne.y, 1e-4f) << drift.dt;
    Frame(drift.dt);
    EXPECT_NEAR(Body(boat).velocity.x, drift.afterTwo.x, 1e-4f) << drift.dt;
    EXPECT_NEAR(Body(boat).velocity.y, drift.afterTwo.y, 1e-4f) << drift.dt;
    Objects().Destroy(boat);
  }
}

TEST_F(DriveTest, PropulsionEnergyScalesThrustAndTurningEnergyGatesSteering)
{
  struct Case
  {
    std::int32_t speed;
    std::int32_t turning;
    std::vector<int> keys;
    // Thrust is 6 × speed level × mass, and steering adds a forward push of 1 × mass whatever the
    // speed level. The last case adds both: 6 × 3 × 2 + 2 = 38.
    glm::vec2 force; // boat of mass 2 facing +x
    float rudder;
  };
  for (const Case& drive : {Case{0, 1, {W}, {0.0f, 0.0f}, 0.0f},   // no speed energy: the throttle does nothing
                            Case{1, 1, {W}, {12.0f, 0.0f}, 0.0f},  // 6 per level, times the mass
                            Case{2, 1, {S}, {-24.0f, 0.0f}, 0.0f}, // reverse
                            Case{0, 1, {D}, {2.0f, 0.0f}, -9.1f},  // steering still pushes forwards
                            Case{1, 0, {D}, {0.0f, 0.0f}, 0.0f},   // no turning energy: no rudder, no push
                            Case{1, 0, {W, D}, {12.0f, 0.0f}, 0.0f}, Case{3, 1, {W, A}, {38.0f, 0.0f}, 9.1f}})
  {
    EnergyDistribution::energyLevels = {drive.speed, drive.turning, 0, 0};
    Object* boat = Boat();
    for (int key : drive.keys)
      Key(key, true);
    Frame(0.1f);
    EXPECT_NEAR(Body(boat).force.x, drive.force.x, 1e-4f) << drive.speed << " " << drive.turning;
    EXPECT_NEAR(Body(boat).force.y, drive.force.y, 1e-4f) << drive.speed << " " << drive.turning;
    EXPECT_NEAR(Controller(boat).rudder, drive.rudder, 1e-4f) << drive.speed << " " << drive.turning;
    ReleaseAll();
    Objects().Destroy(boat);
  }
}

TEST_F(DriveTest, ThrustFollowsTheHeading)
{
  Object* boat = Boat();
  // The angle is in radians and points into the second quadrant, so the expected x force is
  // negative (about -4.99) and y positive (about 10.91). Mixed-up axes or a lost sign would show.
  boat->transform.SetRotation(2.0f);
  Key(W, true);
  Frame(0.1f);
  EXPECT_NEAR(Body(boat).force.x, 12.0f * std::cos(2.0f), 1e-4f);
  EXPECT_NEAR(Body(boat).force.y, 12.0f * std::sin(2.0f), 1e-4f);
}

TEST_F(DriveTest, HoldingLeftCtrlAndAFlipsTheAutopilotOnce)
{
  Object* boat = Boat();
  Key(LeftCtrl, true);
  Key(A, true);
  // The flag must stay on through all six frames; without the latch, each frame with both keys
  // down would flip it again.
  for (int frame = 0; frame < 6; ++frame)
  {
    Frame(0.1f);
    EXPECT_TRUE(GameFlags::autopilot) << frame;
  }
  Key(A, false);
  // The controller has to see a frame with A up before the next press counts as new. LeftCtrl
  // stays down throughout, so releasing A alone is enough to clear the latch.
  Frame(0.1f);
  Key(A, true);
  Frame(0.1f);
  EXPECT_FALSE(GameFlags::autopilot);
  EXPECT_TRUE(Controller(boat).autopilotLatch);
}

TEST_F(DriveTest, AutopilotIgnoresTheKeysAndHoldsEachRandomChoiceForHalfASecond)
{
  // A fixed seed makes the drawn choices repeat from run to run with the same C library.
  std::srand(11);
  GameFlags::autopilot = true;
  Object* boat = Boat();
  Key(W, true);
  Key(A, true);
  std::vector<std::pair<int, int>> inputs;
  for (int frame = 0; frame < 200; ++frame)
  {
    // 0.125 is exact in binary, so four frames gather exactly 0.5 s, which is not yet more than
    // 0.5; the fifth triggers the draw. The 200 frames thus hold about 40 draws.
    Frame(0.125f);
    inputs.emplace_back(Controller(boat).steerInput, Controller(boat).throttleInput);
  }
  // Choices are drawn when more than 0.5 s have gathered, so every fifth frame at 0.125 s: a run of
  // one choice, bounded by changes on both sides, lasts a multiple of five frames.
  std::vector<std::size_t> changes;
  for (std::size_t i = 1; i < inputs.size(); ++i)
    if (inputs[i] != inputs[i - 1])
      changes.push_back(i);
  ASSERT_GE(changes.size(), 3u);
  // The test is for a multiple of five, not five itself, because a draw may repeat the previous
  // choice and lengthen the run to ten frames or more.
  for (std::size_t i = 1; i < changes.size(); ++i)
    EXPECT_EQ((changes[i] - changes[i - 1]) % 5, 0u) << changes[i];
  // The held A and W would give steer -1 and throttle 1 in every frame, so seeing other values
  // proves that the keys are not being read.
  bool steeredOtherThanLeft = false;
  bool throttledOtherThanAhead = false;
  for (const auto& [steer, throttle] : inputs)
  {
    EXPECT_TRUE(steer >= -1 && steer <= 1 && throttle >= -1 && throttle <= 1);
    steeredOtherThanLeft |= steer != -1;
    throttledOtherThanAhead |= throttle != 1;
  }
  EXPECT_TRUE(steeredOtherThanLeft);
  EXPECT_TRUE(throttledOtherThanAhead);
}

TEST_F(DriveTest, WhileTheDriversInventoryIsOpenTheRudderCentresButTheThrottleStillDrives)
{
  Object* boat = Boat();
  Key(D, true);
  Frame(0.1f);
  ASSERT_NEAR(Controller(boat).rudder, -9.1f, 1e-4f);
  // The kinematic body never clears its force, so the steering push of the first frame is still in
  // it and has to be subtracted later.
  const glm::vec2 before = Body(boat).force;
  const float heading = boat->transform.rotation;
  {
    CaptureStdout quiet;
    SpaceManager::PushBack(DriverInventoryState, 30.0f);
  }
  Key(W, true);
  Frame(0.1f);
  // D is still held, yet the rudder returns as if it were released: 91 × 0.1 = 9.1 brings it back
  // to the centre in this one frame.
  EXPECT_NEAR(Controller(boat).rudder, 0.0f, 1e-4f);
  // This frame's force is the throttle's alone: no push from the held steering key.
  const glm::vec2 added = Body(boat).force - before;
  EXPECT_NEAR(added.x, 12.0f * std::cos(heading), 1e-3f);
  EXPECT_NEAR(added.y, 12.0f * std::sin(heading), 1e-3f);
}

TEST_F(DriveTest, WakesStopSpawningBelowSpeedFive)
{
  Object* boat = Boat();
  struct Case
  {
    float speed;
    bool stopped;
  };
  // The speeds go up and down across the threshold, so spawning must also resume after a stop.
  // Exactly 5 still spawns.
  for (const Case& wake : {Case{7.0f, false}, Case{4.9f, true}, Case{5.0f, false}, Case{0.0f, true}})
  {
    Body(boat).velocity = glm::vec2(wake.speed, 0.0f);
    Frame(0.01f);
    for (Emitter* emitter : Controller(boat).wakeEmitters)
    {
      ASSERT_NE(emitter, nullptr);
      EXPECT_EQ(emitter->spawningStopped, wake.stopped) << wake.speed;
    }
  }
}

TEST_F(DriveTest, WakesRideBehindTheHullAndLeaveTheRendererWithTheBoat)
{
  Object* boat = Boat(3.0f, 2.0f);
  CharacterController& controller = Controller(boat);
  const std::vector<Emitter*> wakes{controller.wakeEmitters[0], controller.wakeEmitters[1]};
  EXPECT_EQ(space->renderer.emitters, wakes);
  // From the boat at (3, 2), unrotated, the wakes sit 1.1 behind at x 1.9 and 0.47 to each side,
  // at y 2.47 and 1.53.
  const float sides[2] = {2.47f, 1.53f};
  for (int i = 0; i < 2; ++i)
  {
    ASSERT_EQ(controller.wakeTransforms[i], wakes[i]->source);
    const glm::vec3 at = controller.wakeTransforms[i]->WorldPosition();
    EXPECT_NEAR(at.x, 1.9f, 1e-5f);
    EXPECT_NEAR(at.y, sides[i], 1e-5f);
    // The particles are born beneath the tiles (at -8) whatever the boat's z scale.
    EngineGlobals::dt = 0.05f;
    // Draw is called directly with a positive dt so that particles are born without running a
    // whole frame; dt goes back to 0 afterwards.
    wakes[i]->Draw(glm::mat4(1.0f));
    EngineGlobals::dt = 0.0f;
    ASSERT_GT(wakes[i]->liveCount, 0);
    EXPECT_NEAR(wakes[i]->particles[0]->transform.position.z, -10.0f, 1e-5f);
  }
  Objects().Destroy(boat);
  {
    CaptureStdout quiet;
    Frame(0.01f);
  }
  EXPECT_FALSE(Exists(boat));
  EXPECT_TRUE(space->renderer.emitters.empty());
}

TEST_F(DriveTest, ABoatWithoutPhysicsOrColliderIsReportedOnceAndLeftAlone)
{
  struct Case
  {
    const char* json;
    std::string missing;
  };
  for (const Case& boat : {Case{R"({"CharacterController": {}})", "The object \"Player\" has no Physics component.\n"
                                                                  "The object \"Player\" has no Collider component.\n"},
                           Case{R"({"Physics": {"mass": 1}, "CharacterController": {}})",
                                "The object \"Player\" has no Collider component.\n"}})
  {
    Object* object = Make("Player", boat.json);
    Key(W, true);
    CaptureStdout output;
    for (int frame = 0; frame < 3; ++frame)
      Frame(0.1f);
    // The capture spans all three frames and the whole text is compared, so a second report would
    // fail the test. The adjacent literals join into one before the + applies.
    EXPECT_EQ(output.Text(), "---- Error Log ----\n"
                             "Runtime error in 'CharacterController' at function 'Update'\n" +
                               boat.missing + "The boat is not driven.\n--- End of Log ---\n");
    if (Physics* body = object->GetComponent<Physics>())
    {
      EXPECT_EQ(body->force, glm::vec2(0.0f, 0.0f));
    }
    Objects().Destroy(object);
    CaptureStdout quiet;
    Frame(0.1f);
  }
}

TEST_F(DriveTest, AControllerThatNeverStartedGoesWithoutTouchingTheRenderer)
{
  // As the archetype loader does when it checks an entry: build, then delete.
  Json::Value entry;
  Json::Reader().parse(R"({"engineSound": "event:/SFX/enginesound"})", entry);
  Component* controller = ComponentRegistry::GetReader("CharacterController")(entry);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(static_cast<CharacterController*>(controller)->engineSound, "event:/SFX/enginesound");
  // The reader hands back a bare pointer that the test owns. The component was never added to an
  // object or initialized, so its destructor runs without any wakes having been set up.
  delete controller;
  EXPECT_TRUE(space->renderer.emitters.empty());
}

TEST_F(DriveTest, TheEngineStartsOnceOnTheFirstFrameWithoutContact)
{
  // The engine's event is missing from this bank, so every attempt to play it is reported: the
  // reports count the starts.
  StartSound(R"({"events": {"event:/Test/other": {"bus": "bus:/SFX", "layers": [{"file": "both.wav"}]}}})");
  Object* boat = Boat();
  // Contact marked by hand before the first frame holds the engine back for that frame; it starts
  // in the frames after.
  boat->GetComponent<Collider>()->collided = true;
  CaptureStdout output;
  Frame(0.1f);
  EXPECT_FALSE(Controller(boat).engineStarted);
  EXPECT_EQ(Occurrences(output.Text(), "unknown event \"event:/SFX/enginesound\""), 0u);
  for (int frame = 0; frame < 4; ++frame)
    Frame(0.1f);
  EXPECT_TRUE(Controller(boat).engineStarted);
  // The captured text accumulates over all five frames, so a count of 1 means one start in total.
  // The event asked for is enginesound although the boat's JSON names somethingElse.
  EXPECT_EQ(Occurrences(output.Text(), "unknown event \"event:/SFX/enginesound\""), 1u);
}

TEST_F(DriveTest, EngineSpeedIsFullWhileAThrottleKeyIsHeldAndTheEngineStopsWithTheBoat)
{
  AudioSystem& sound = StartSound(R"({"events": {"event:/SFX/enginesound": {"bus": "bus:/SFX",
    "parameters": {"Engine Speed": 0}, "layers": [{"file": "both.wav", "loop": true,
    "curves": [{"parameter": "Engine Speed", "points": [[0, 0], [50, 1]]}]}]}}})");
  EnergyDistribution::energyLevels = {0, 1, 0, 0};
  Object* boat = Boat();
  OutputCapture capture;
  struct Step
  {
    int key;
    float level; // "Engine Speed" 50 plays the layer at full, 0 silences it
  };
  // The parameter follows the keys alone: with no speed energy the engine still revs.
  for (const Step& step : {Step{W, 0.5f}, Step{-1, 0.0f}, Step{S, 0.5f}, Step{-1, 0.0f}})
  {
    ReleaseAll();
    if (step.key >= 0)
      Key(step.key, true);
    // The order matters: Frame lets the controller set the parameter from the keys, Update runs
    // the audio system, and Record then captures the sound. Only the last 1024 of 4096 samples are
    // averaged, leaving out the stretch right after the change.
    Frame(0.02f);
    sound.Update();
    const auto heard = capture.Record(4 * 1024);
    EXPECT_NEAR(Mean(heard.right, 3 * 1024, 4 * 1024), step.level, 1e-3f) << step.key;
  }
  // The last step was silent, yet the event is still playing: letting go of the throttle lowers
  // the parameter and does not stop the engine. Only the boat's removal does.
  EXPECT_TRUE(sound.IsEventPlaying("event:/SFX/enginesound"));
  Objects().Destroy(boat);
  Frame(0.02f);
  sound.Update();
  capture.Record(4 * 1024);
  EXPECT_FALSE(sound.IsEventPlaying("event:/SFX/enginesound"));
}
