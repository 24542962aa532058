#include "graphics/TileMap.h"
#include "physics/PhysicsWorld.h"
#include "spaces/Space.h"
#include "support/RecordingState.h"
#include "support/WalledRocks.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <memory>
#include <random>
#include <sstream>

namespace
{
struct Scene
{
  const char* label;
  unsigned seed;
  int bodies;
  float spread;  // bodies start in a square of this half-width around the origin
  bool tiles;    // a walled tile map with scattered rocks under the bodies
  bool table;    // a table with Ignore, Detect and Resolve cells instead of none
  bool giants;   // a static wall and a rolling ball, both too large for the grid's cells
  bool shared;   // every third object holds a second collider, and one collider is registered twice
  bool lost;     // a static sensor at a NaN position, which the box–circle test finds touching every box
  bool turned;   // bodies turned every way, the moving ones turning still: a turned box reaches further
};

// One copy of a scene in a space of its own, its collision pass set to the grid or to the full sweep.
class SceneWorld
{
public:
  SceneWorld(StateType type, const Scene& scene, bool grid)
  {
    Space* space = SpaceManager::Find(SpaceManager::PushBack(type, 30.0f));
    state = space->state;
    state->objects.Collisions().gridFrom = grid ? 0 : std::numeric_limits<std::size_t>::max();
    std::mt19937 random(scene.seed);
    CaptureStdout quiet;
    if (scene.tiles)
      AddMap(scene, random);
    AddBodies(scene, random);
  }

  // One frame as the game runs it: component updates, the pass, the sweep of the dead; then what the pass
  // left on every collider, and the matrices rebuilt as drawing does, which clears `changed`.
  std::vector<std::string> Step()
  {
    state->objects.Update();
    std::vector<std::string> lines;
    for (Collider* collider : state->objects.Collisions().Colliders())
      lines.push_back(Describe(*collider));
    for (Object* object : state->objects.Objects())
      object->transform.GetMatrix();
    return lines;
  }

private:
  void AddMap(const Scene& scene, std::mt19937& random)
  {
    map = MakeWalledRocks(state->objects, static_cast<int>(2.0f * scene.spread) + 4, 30, random);
    state->tileMaps.push_back(map.get());
  }

  void AddBodies(const Scene& scene, std::mt19937& random)
  {
    std::uniform_real_distribution<float> place(-scene.spread, scene.spread);
    std::uniform_real_distribution<float> speed(-8.0f, 8.0f);
    std::uniform_real_distribution<float> small(0.2f, 1.2f);
    std::uniform_int_distribution<int> pick(0, 9);
    const char* const groups[] = {"A", "B", "C"};
    // First in the order, so their rows meet every other collider.
    if (scene.giants)
    {
      Attach(Body(scene.bodies, 0.0f, 0.0f, MotionType::Static), new BoxCollider("B", 6.0f * scene.spread, 1.0f));
      Object* ball = Body(scene.bodies + 1, scene.spread / 2.0f, scene.spread / 2.0f, MotionType::Dynamic);
      ball->GetComponent<Physics>()->velocity = glm::vec2(-3.0f, -2.0f);
      Attach(ball, new CircleCollider("A", 0.8f * scene.spread));
    }
    for (int i = 0; i < scene.bodies; ++i)
    {
      const int roll = pick(random);
      const MotionType motion = roll < 6 ? MotionType::Dynamic : roll < 8 ? MotionType::Kinematic : MotionType::Static;
      Object* object = Body(i, place(random), place(random), motion);
      auto* physics = object->GetComponent<Physics>();
      physics->mass = 0.5f + small(random);
      // Every fourth moving body rests, so pairs of resting bodies are pruned by their `changed` flags.
      if (motion != MotionType::Static && i % 4 != 0)
        physics->velocity = glm::vec2(speed(random), speed(random));
      if (scene.turned)
      {
        std::uniform_real_distribution<float> turn(-3.2f, 3.2f);
        object->transform.rotation = turn(random);
        if (motion != MotionType::Static)
          physics->angularVelocity = turn(random);
      }
      // A few bodies are several cells wide.
      const float scale = pick(random) == 0 ? 4.0f : 1.0f;
      const std::string group = groups[i % 3];
      if (pick(random) < 5)
        Attach(object, new CircleCollider(group, scale * small(random) / 2.0f));
      else
        Attach(object, new BoxCollider(group, scale * small(random), scale * small(random)));
    }
    // Second colliders come after every first one, so a push through one moves the other far down the order.
    if (scene.shared)
    {
      for (int i = 0; i < scene.bodies; i += 3)
        Attach(state->objects.Find("b" + std::to_string(i)), new CircleCollider(groups[(i + 1) % 3], small(random)));
      state->objects.Collisions().Register(state->objects.Find("b0")->GetComponent<Collider>());
    }
    if (scene.lost)
      Attach(Body(scene.bodies + 2, std::nanf(""), 0.0f, MotionType::Static), new CircleCollider("D", 1.0f));
    // A collider without a body and one on an object already destroyed take part in no pair.
    Attach(state->objects.AddObject("bodiless"), new CircleCollider("A", 1.0f));
    state->objects.Destroy(state->objects.Find("b1"));
  }

  Object* Body(int index, float x, float y, MotionType motion)
  {
    Object* object = state->objects.AddObject("b" + std::to_string(index));
    object->transform.position = glm::vec3(x, y, 0.0f);
    object->AddComponent(new Physics(1.0f, motion));
    return object;
  }

  static void Attach(Object* object, Collider* collider)
  {
    object->AddComponent(collider);
    collider->Initialize();
  }

  // Every result of the pass on one collider, floats written exactly.
  static std::string Describe(Collider& collider)
  {
    std::ostringstream line;
    line << std::hexfloat;
    const Object& owner = *collider.owner;
    line << owner.name << (collider.collided ? " collided" : " clear") << " at " << owner.transform.position.x << ","
         << owner.transform.position.y;
    if (const Physics* physics = owner.GetComponent<Physics>())
      line << " moving " << physics->velocity.x << "," << physics->velocity.y;
    for (const Contact& contact : collider.contacts)
      line << " | " << contact.other->name << " n " << contact.normal.x << "," << contact.normal.y << " p "
           << contact.point.x << "," << contact.point.y << " d " << contact.depth;
    return line.str();
  }

  State* state = nullptr;
  std::unique_ptr<TileMap> map;
};

class CollisionGrid : public PhysicsWorld
{
protected:
  // Runs the scene through both passes side by side; the first difference in any result fails.
  void Compare(const Scene& scene)
  {
    SceneWorld sweep(MenuMainState, scene, false);
    SceneWorld grid(MenuPauseState, scene, true);
    std::size_t contacts = 0;
    for (int frame = 0; frame < 12; ++frame)
    {
      const std::vector<std::string> expected = sweep.Step();
      const std::vector<std::string> found = grid.Step();
      ASSERT_EQ(found.size(), expected.size());
      for (std::size_t i = 0; i < expected.size(); ++i)
      {
        ASSERT_EQ(found[i], expected[i]) << "frame " << frame << ", collider " << i;
        contacts += static_cast<std::size_t>(std::count(expected[i].begin(), expected[i].end(), '|'));
      }
    }
    // The scenes are crowded enough for pushes to chain inside one pass.
    EXPECT_GT(contacts, 100u);
  }

  RecordingStates states{{MenuMainState, MenuPauseState}};
};
}

TEST_F(CollisionGrid, FindsExactlyWhatTheFullSweepFinds)
{
  const Scene scenes[] = {
    {"sparse, no table", 11u, 150, 30.0f, false, false, false, false, false, false},
    {"crowded over tiles", 12u, 300, 9.0f, true, false, false, false, false, false},
    {"crowded with a table", 13u, 300, 8.0f, true, true, false, false, false, false},
    {"giants", 14u, 200, 10.0f, false, true, true, false, false, false},
    {"owners with two colliders", 15u, 250, 8.0f, false, false, false, true, false, false},
    {"a sensor lost at NaN", 16u, 120, 8.0f, false, true, false, false, true, false},
    {"turned every way", 18u, 300, 9.0f, false, true, false, false, false, true},
    {"everything", 17u, 400, 10.0f, true, true, true, true, true, true},
  };
  for (const Scene& scene : scenes)
  {
    SCOPED_TRACE(scene.label);
    CollisionTables().clear();
    if (scene.table)
      InstallTable("t", R"({"A": {"A": "Resolve", "B": "Ignore", "C": "Detect", "D": "Detect"},
                            "B": {"B": "Detect", "C": "Resolve", "D": "Detect"},
                            "C": {"C": "Ignore", "D": "Detect"}, "D": {"D": "Ignore"}})");
    Compare(scene);
    SpaceManager::Clear();
    StateFactory::ResetExists();
  }
}

TEST_F(CollisionGrid, ATouchThatOnlyFloatRoundingFindsIsStillTested)
{
  // The box's right edge lies at 3 + (1 − 2⁻²⁴), just short of the cell border at 4 (the cells are twice
  // the larger collider) where the circle begins; the float test rounds the edge up to 4 and finds a touch.
  for (const std::size_t gridFrom : {std::numeric_limits<std::size_t>::max(), std::size_t{0}})
  {
    objects.Collisions().gridFrom = gridFrom;
    BoxCollider* box = Box("box", 3.0f, 0.0f, 2.0f - std::ldexp(1.0f, -23), 2.0f, MotionType::Static);
    CircleCollider* ball = Circle("ball", 4.5f, 0.0f, 0.5f, MotionType::Dynamic);
    ball->owner->transform.changed = true;
    objects.Collisions().Update();
    EXPECT_TRUE(box->collided) << gridFrom;
    EXPECT_TRUE(ball->collided) << gridFrom;
    objects.Clear();
  }
}

TEST_F(CollisionGrid, APushFromAColliderTooLargeForTheCellsIsFollowed)
{
  // Cells of 2 (twice the median size of 1). The wall, wider than the cells allow, meets every later
  // collider; its push lifts the box from the cell row at y 0 … 2 into the next one, onto the crate there.
  for (const std::size_t gridFrom : {std::numeric_limits<std::size_t>::max(), std::size_t{0}})
  {
    objects.Collisions().gridFrom = gridFrom;
    Box("wall", 0.0f, 0.5f, 100.0f, 2.0f, MotionType::Static);
    BoxCollider* crate = Box("crate", 0.0f, 2.6f, 1.0f, 1.0f, MotionType::Static);
    BoxCollider* box = Box("box", 0.0f, 1.4f, 0.5f, 1.0f, MotionType::Dynamic);
    box->owner->transform.changed = true;
    objects.Collisions().Update();
    // Lifted to 2 by the wall, then pushed 0.4 back down by the crate.
    EXPECT_FLOAT_EQ(Position(box).y, 1.6f) << gridFrom;
    ASSERT_EQ(crate->contacts.size(), 1u) << gridFrom;
    EXPECT_EQ(crate->contacts[0].other, box->owner) << gridFrom;
    objects.Clear();
  }
}
