/*
 * Checks a single physics step by its numbers, and the reader that turns JSON into a Physics
 * component. The step tests set the global time step, create a body, give it velocity or force and
 * call Update by hand. They then look at the velocity, at the owner's transform and at the flags
 * that mark its matrix as stale. The reader tests fetch the reader by name from the component
 * registry and need no world. The time step is global, so each step test sets its own value before
 * calling Update.
 */
#include "objects/ComponentRegistry.h"
#include "physics/PhysicsWorld.h"

#include <cmath>
#include <memory>

namespace
{
class PhysicsIntegration : public PhysicsWorld
{
protected:
  // Every call adds another body at the origin, so a loop over cases starts each one with a fresh
  // component.
  Physics* Make(MotionType motion, float mass = 1.0f)
  {
    return Body("body", 0.0f, 0.0f, motion, mass)->GetComponent<Physics>();
  }
};

// Takes ownership of the component that the reader returns. The cast down relies on the reader
// registered as "Physics" creating a Physics. Output is swallowed because these cases check only
// the values read.
std::unique_ptr<Physics> Read(const std::string& json)
{
  Json::Value value;
  std::istringstream(json) >> value;
  CaptureStdout quiet;
  return std::unique_ptr<Physics>(static_cast<Physics*>(ComponentRegistry::GetReader("Physics")(value)));
}
}

TEST_F(PhysicsIntegration, DragSlowsADynamicBodyAndMovesIt)
{
  EngineGlobals::dt = 0.1f;
  Physics* physics = Make(MotionType::Dynamic);
  physics->velocity = glm::vec2(10.0f, 0.0f);
  physics->Update();
  // Drag takes 10 · 0.99 · 0.1 = 0.99 from the velocity. The position then moves by the reduced
  // velocity, 9.01 · 0.1 = 0.901, so drag has to be applied before the move.
  EXPECT_FLOAT_EQ(physics->velocity.x, 9.01f);
  EXPECT_EQ(physics->velocity.y, 0.0f);
  const Transform& transform = physics->owner->transform;
  EXPECT_FLOAT_EQ(transform.position.x, 0.901f);
  EXPECT_EQ(transform.position.y, 0.0f);
  EXPECT_EQ(transform.position.z, 0.5f);
  EXPECT_TRUE(transform.changed);
  // The matrix counts as stale even though its translation column already holds the new position,
  // as the next two checks show.
  EXPECT_FALSE(transform.matrixValid);
  EXPECT_FLOAT_EQ(transform.matrix[3][0], 0.901f);
  EXPECT_EQ(transform.matrix[3][2], 0.5f);
}

TEST_F(PhysicsIntegration, ForceIsDividedByMassAndConsumed)
{
  // With mass 2 the force gives (4 / 2 · 0.5, −8 / 2 · 0.5) = (1, −2), which drag reduces to
  // (0.505, −1.01). Torque is divided by the mass as well, not by a separate moment of inertia.
  EngineGlobals::dt = 0.5f;
  Physics* physics = Make(MotionType::Dynamic, 2.0f);
  physics->force = glm::vec2(4.0f, -8.0f);
  physics->torque = 3.0f;
  physics->Update();
  // v = F/m·dt = (1, −2), then drag takes v·0.99·dt.
  EXPECT_FLOAT_EQ(physics->velocity.x, 1.0f - 1.0f * 0.99f * 0.5f);
  EXPECT_FLOAT_EQ(physics->velocity.y, -2.0f + 2.0f * 0.99f * 0.5f);
  // Force and torque are used up by the step. If they stayed, the next Update would apply them a
  // second time.
  EXPECT_EQ(physics->force, glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(physics->torque, 0.0f);
  // w = 3/2·0.5 = 0.75, then w − w²·drag·dt.
  EXPECT_FLOAT_EQ(physics->angularVelocity, 0.75f - 0.5625f * 0.5f);
}

TEST_F(PhysicsIntegration, AngularDragPullsTowardsZeroWithTheSquareOfTheSpeed)
{
  struct Case
  {
    float start;
    float expected;
  };
  // With 0.5 the loss is 0.5² · 0.1 = 0.025, leaving 0.475. Squaring drops the sign, so the
  // negative case checks that drag still pulls towards zero, and the zero case that a resting body
  // is not set turning.
  for (const Case& c : {Case{0.5f, 0.475f}, Case{-0.5f, -0.475f}, Case{0.0f, 0.0f}})
  {
    EngineGlobals::dt = 0.1f;
    Physics* physics = Make(MotionType::Dynamic);
    physics->angularVelocity = c.start;
    const float rotationBefore = physics->owner->transform.rotation;
    physics->Update();
    EXPECT_FLOAT_EQ(physics->angularVelocity, c.expected) << "starting at " << c.start;
    EXPECT_FLOAT_EQ(physics->owner->transform.rotation, rotationBefore + c.expected * 0.1f);
  }
}

TEST_F(PhysicsIntegration, KinematicBodyKeepsItsVelocityWhateverTheForce)
{
  EngineGlobals::dt = 0.25f;
  Physics* physics = Make(MotionType::Kinematic);
  physics->velocity = glm::vec2(1.0f, 2.0f);
  // Force and torque are added in each frame to show that they pile up unused: after four frames
  // they reach 4 · 100, 4 · −50 and 4 · 7. Position advances by 0.25 and 0.5 per frame, with no
  // drag.
  for (int frame = 1; frame <= 4; ++frame)
  {
    physics->force += glm::vec2(100.0f, -50.0f);
    physics->torque += 7.0f;
    physics->Update();
    EXPECT_EQ(physics->velocity, glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(physics->angularVelocity, 0.0f);
    EXPECT_FLOAT_EQ(physics->owner->transform.position.x, 0.25f * static_cast<float>(frame));
    EXPECT_FLOAT_EQ(physics->owner->transform.position.y, 0.5f * static_cast<float>(frame));
  }
  // Kinematic bodies never consume force.
  EXPECT_EQ(physics->force, glm::vec2(400.0f, -200.0f));
  EXPECT_EQ(physics->torque, 28.0f);
}

TEST_F(PhysicsIntegration, BodiesAtRestOrStaticLeaveTheTransformUnmarked)
{
  struct Case
  {
    MotionType motion;
    glm::vec2 velocity;
    float angularVelocity;
  };
  const Case cases[] = {
    {MotionType::Dynamic, {0.0f, 0.0f}, 0.0f},
    {MotionType::Kinematic, {0.0f, 0.0f}, 0.0f},
    {MotionType::Static, {5.0f, -3.0f}, 2.0f},
  };
  EngineGlobals::dt = 0.1f;
  for (const Case& c : cases)
  {
    Physics* physics = Make(c.motion);
    physics->velocity = c.velocity;
    physics->angularVelocity = c.angularVelocity;
    // Writing the position directly does not set the flags, so a mark seen after Update can only
    // come from Update.
    physics->owner->transform.position = glm::vec3(3.0f, 4.0f, 1.0f);
    physics->Update();
    const Transform& transform = physics->owner->transform;
    EXPECT_FALSE(transform.changed) << static_cast<int>(c.motion);
    EXPECT_TRUE(transform.matrixValid);
    EXPECT_EQ(transform.position, glm::vec3(3.0f, 4.0f, 1.0f));
    EXPECT_EQ(transform.rotation, 0.0f);
    EXPECT_EQ(physics->velocity, c.velocity) << "static bodies keep even a non-zero velocity";
  }
}

TEST_F(PhysicsIntegration, MovingMarksChildrenDirty)
{
  EngineGlobals::dt = 0.1f;
  Physics* physics = Make(MotionType::Kinematic);
  Object* child = objects.AddObject("child");
  child->ChangeParent(physics->owner);
  // Brings the child's matrix up to date after the change of parent. The assertion below makes
  // sure the child starts unmarked, so the flags checked at the end come from the parent's move.
  child->transform.GetMatrix();
  ASSERT_FALSE(child->transform.changed);
  physics->velocity = glm::vec2(1.0f, 0.0f);
  physics->Update();
  EXPECT_TRUE(child->transform.changed);
  EXPECT_FALSE(child->transform.matrixValid);
}

TEST_F(PhysicsIntegration, MasslessDynamicBodyStaysFinite)
{
  EngineGlobals::dt = 0.1f;
  // Dividing by a mass of zero would give infinite velocities. The force and torque must have no
  // effect here but are still cleared, while drag works as usual and turns 10 into 9.01.
  Physics* physics = Make(MotionType::Dynamic, 0.0f);
  physics->force = glm::vec2(5.0f, 5.0f);
  physics->torque = 1.0f;
  physics->velocity = glm::vec2(10.0f, 0.0f);
  physics->Update();
  EXPECT_FLOAT_EQ(physics->velocity.x, 9.01f);
  EXPECT_EQ(physics->velocity.y, 0.0f);
  EXPECT_EQ(physics->angularVelocity, 0.0f);
  EXPECT_EQ(physics->force, glm::vec2(0.0f, 0.0f));
  EXPECT_TRUE(std::isfinite(physics->owner->transform.position.x));
}

TEST(PhysicsReader, ReadsMassAndMotionType)
{
  struct Case
  {
    const char* json;
    float mass;
    MotionType motion;
  };
  // Motion types match only in their exact spelling, and other text falls back to Dynamic. A
  // missing mass reads as 0, not 1, and null is treated like an empty object.
  const Case cases[] = {
    {R"({"mass": 2.5, "motionType": "Static"})", 2.5f, MotionType::Static},
    {R"({"mass": 4, "motionType": "Kinematic"})", 4.0f, MotionType::Kinematic},
    {R"({"mass": 1, "motionType": "Dynamic"})", 1.0f, MotionType::Dynamic},
    {R"({"mass": 1, "motionType": "static"})", 1.0f, MotionType::Dynamic},
    {R"({"mass": 1, "motionType": "KINEMATIC"})", 1.0f, MotionType::Dynamic},
    {R"({"mass": 1, "motionType": "Sliding"})", 1.0f, MotionType::Dynamic},
    {R"({})", 0.0f, MotionType::Dynamic},
    {R"(null)", 0.0f, MotionType::Dynamic},
  };
  for (const Case& c : cases)
  {
    std::unique_ptr<Physics> physics = Read(c.json);
    ASSERT_NE(physics, nullptr) << c.json;
    EXPECT_EQ(physics->mass, c.mass) << c.json;
    EXPECT_EQ(physics->motionType, c.motion) << c.json;
    // No entry above sets drag, so this is the component's default, the same 0.99 that the step
    // tests calculate with.
    EXPECT_EQ(physics->drag, 0.99f);
  }
}

TEST(PhysicsReader, WrongTypesAreReportedAndReadAsDefaults)
{
  struct Case
  {
    const char* json;
    const char* message;
  };
  // A wrong type is reported but still yields a component. The third case gives its mass as 0
  // because its fault lies in the motion type, which lets one check on the mass serve every case.
  const Case cases[] = {
    {R"({"mass": "heavy", "motionType": "Static"})", "Component Physics: \"mass\" is not a number"},
    {R"({"mass": [1], "motionType": "Static"})", "Component Physics: \"mass\" is not a number"},
    {R"({"mass": 0, "motionType": 2})", "Component Physics: \"motionType\" is not a string"},
    {R"([1, 2])", "Component Physics: the entry is not an object"},
    {R"("Static")", "Component Physics: the entry is not an object"},
  };
  for (const Case& c : cases)
  {
    Json::Value value;
    std::istringstream(c.json) >> value;
    // Starts after the parsing, so the captured text comes from the reader alone.
    CaptureStdout capture;
    std::unique_ptr<Component> component(ComponentRegistry::GetReader("Physics")(value));
    ASSERT_NE(component, nullptr) << c.json;
    auto* physics = static_cast<Physics*>(component.get());
    EXPECT_EQ(physics->mass, 0.0f) << c.json;
    EXPECT_NE(capture.Text().find(c.message), std::string::npos) << capture.Text();
  }
}
