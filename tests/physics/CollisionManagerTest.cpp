#include "graphics/TileMap.h"
#include "physics/PhysicsWorld.h"
#include "spaces/Space.h"
#include "support/RecordingState.h"

#include <memory>

namespace
{
class CollisionPass : public PhysicsWorld
{
protected:
  void Pass() { objects.Collisions().Update(); }

  // Marks a body as moved since its matrix was last built, which puts its pairs into the pass.
  static void Moved(Collider* collider) { collider->owner->transform.changed = true; }
};
}

TEST_F(CollisionPass, PairsThatHaveNotMovedAreNotTested)
{
  InstallTable("t", R"({"Default Group": {"Default Group": "Detect"}})");
  CircleCollider* a = Circle("a", 0.0f, 0.0f, 1.0f, MotionType::Dynamic);
  CircleCollider* b = Circle("b", 1.0f, 0.0f, 1.0f, MotionType::Dynamic);
  Pass();
  EXPECT_FALSE(a->collided);
  EXPECT_TRUE(a->contacts.empty());
  EXPECT_TRUE(b->contacts.empty());

  for (Collider* mover : {static_cast<Collider*>(a), static_cast<Collider*>(b)})
  {
    a->owner->transform.GetMatrix();
    b->owner->transform.GetMatrix();
    a->owner->transform.changed = false;
    b->owner->transform.changed = false;
    Moved(mover);
    Pass();
    EXPECT_TRUE(a->collided);
    EXPECT_TRUE(b->collided);
    EXPECT_EQ(a->contacts.size(), 1u);
  }
}

TEST_F(CollisionPass, EachPassClearsTheLastResults)
{
  CircleCollider* a = Circle("a", 0.0f, 0.0f, 1.0f, MotionType::Static);
  CircleCollider* b = Circle("b", 1.0f, 0.0f, 1.0f, MotionType::Kinematic);
  Moved(b);
  Pass();
  ASSERT_TRUE(a->collided);
  b->owner->transform.position.x = 10.0f;
  Pass();
  EXPECT_FALSE(a->collided);
  EXPECT_FALSE(b->collided);
  EXPECT_TRUE(a->contacts.empty());
  EXPECT_TRUE(b->contacts.empty());
}

TEST_F(CollisionPass, TableCellsDecideWhetherPairsAreTestedAndResolved)
{
  struct Case
  {
    const char* cell;  // the entry for the pair (A, B)
    bool collided;
    bool moved;
  };
  const Case cases[] = {{"Ignore", false, false}, {"Detect", true, false}, {"Resolve", true, true}};
  for (const Case& c : cases)
  {
    CollisionTables().clear();
    InstallTable("t", std::string(R"({"A": {"B": ")") + c.cell + R"("}, "B": {}})");
    CircleCollider* a = Circle("a", 0.0f, 0.0f, 1.0f, MotionType::Dynamic, "A");
    CircleCollider* b = Circle("b", 1.0f, 0.0f, 1.0f, MotionType::Dynamic, "B");
    PhysicsOf(a)->velocity = glm::vec2(1.0f, 0.0f);
    Moved(a);
    Pass();
    EXPECT_EQ(a->collided, c.collided) << c.cell;
    EXPECT_EQ(b->collided, c.collided) << c.cell;
    EXPECT_EQ(Position(a).x != 0.0f, c.moved) << c.cell;
    // A hits B at rest along the normal: B takes all of A's speed, A keeps its own (t_B = 0).
    EXPECT_EQ(PhysicsOf(b)->velocity != glm::vec2(0.0f, 0.0f), c.moved) << c.cell;
    objects.Clear();
  }
}

TEST_F(CollisionPass, GroupsMissingFromTheTableActLikeTheFirstGroup)
{
  InstallTable("t", R"({"Alpha": {"Alpha": "Ignore"}, "Beta": {}})");
  CircleCollider* a = Circle("a", 0.0f, 0.0f, 1.0f, MotionType::Dynamic, "Stranger");
  CircleCollider* b = Circle("b", 1.0f, 0.0f, 1.0f, MotionType::Dynamic, "Alpha");
  CircleCollider* c = Circle("c", 0.0f, 1.0f, 1.0f, MotionType::Dynamic, "Beta");
  Moved(a);
  Moved(b);
  Moved(c);
  Pass();
  EXPECT_EQ(a->contacts.size(), 1u);
  ASSERT_EQ(b->contacts.size(), 1u);
  EXPECT_EQ(b->contacts[0].other, c->owner);
}

TEST_F(CollisionPass, DynamicBodyReflectsOffAStaticOne)
{
  struct Case
  {
    glm::vec2 velocity;
    glm::vec2 expected;
  };
  // The ground's top face gives the normal (0, 1) whichever way the body moves, and wherever along the face it
  // meets it: off the middle, the line to the ground's centre would throw a grazing body back the way it came.
  const float across[] = {0.0f, 4.0f};
  for (const float x : across)
  for (const Case& c : {Case{{3.0f, -4.0f}, {3.0f, 4.0f}}, Case{{3.0f, 4.0f}, {3.0f, -4.0f}}})
  {
    SCOPED_TRACE(x);
    BoxCollider* ground = Box("ground", 0.0f, 0.0f, 10.0f, 2.0f, MotionType::Static);
    BoxCollider* body = Box("body", x, 1.4f, 1.0f, 1.0f, MotionType::Dynamic);
    PhysicsOf(body)->velocity = c.velocity;
    Moved(body);
    Pass();
    ASSERT_FALSE(body->contacts.empty());
    EXPECT_EQ(body->contacts[0].normal, glm::vec2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(PhysicsOf(body)->velocity.x, c.expected.x);
    EXPECT_FLOAT_EQ(PhysicsOf(body)->velocity.y, c.expected.y);
    EXPECT_FLOAT_EQ(Position(body).y, 1.5f);
    EXPECT_EQ(Position(ground), glm::vec2(0.0f, 0.0f));
    objects.Clear();
  }
}

TEST_F(CollisionPass, TwoDynamicBodiesExchangeMomentumAlongTheNormal)
{
  struct Case
  {
    float massA, massB;
    glm::vec2 velocityA, velocityB;
    glm::vec2 expectedA, expectedB;
  };
  // A at the origin, B at (1.5, 0), radius 1 each: the normal from A to B is (1, 0), so m = (−1, 0).
  const Case cases[] = {
    // Equal masses head on swap their velocities.
    {1.0f, 1.0f, {1.0f, 0.0f}, {-1.0f, 0.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}},
    // B at rest: t_B = 0, so A keeps v_A / m_A and B gets m_A·|v_A|·t_A / m_B along −m.
    {2.0f, 1.0f, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {2.0f, 0.0f}},
    // Both at rest: nothing changes.
    {1.0f, 3.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
    // A moving across the normal only: t_A = 0, B at rest keeps resting.
    {1.0f, 1.0f, {0.0f, 2.0f}, {0.0f, 0.0f}, {0.0f, 2.0f}, {0.0f, 0.0f}},
  };
  InstallTable("t", R"({"Default Group": {}})");
  for (const Case& c : cases)
  {
    CircleCollider* a = Circle("a", 0.0f, 0.0f, 1.0f, MotionType::Dynamic);
    CircleCollider* b = Circle("b", 1.5f, 0.0f, 1.0f, MotionType::Dynamic);
    PhysicsOf(a)->mass = c.massA;
    PhysicsOf(b)->mass = c.massB;
    PhysicsOf(a)->velocity = c.velocityA;
    PhysicsOf(b)->velocity = c.velocityB;
    Moved(a);
    Pass();
    EXPECT_NEAR(PhysicsOf(a)->velocity.x, c.expectedA.x, 1e-6f);
    EXPECT_NEAR(PhysicsOf(a)->velocity.y, c.expectedA.y, 1e-6f);
    EXPECT_NEAR(PhysicsOf(b)->velocity.x, c.expectedB.x, 1e-6f);
    EXPECT_NEAR(PhysicsOf(b)->velocity.y, c.expectedB.y, 1e-6f);
    objects.Clear();
  }
}

// A box rammed by another is sent away from the rammer, whichever of the two comes first in the pass: the
// boxes' normal faces the other way from the circles', and the rammed body was drawn onto the rammer, where it
// stayed (a boat rammed by an enemy boat was held and hit until it sank).
TEST_F(CollisionPass, ARammedBoxIsSentAwayFromTheRammer)
{
  InstallTable("t", R"({"Default Group": {}})");
  for (const bool rammerFirst : {true, false})
  {
    SCOPED_TRACE(rammerFirst);
    BoxCollider* rammer = nullptr;
    BoxCollider* rammed = nullptr;
    if (rammerFirst)
      rammer = Box("rammer", 0.0f, -0.9f, 1.0f, 1.0f, MotionType::Dynamic);
    rammed = Box("rammed", 0.0f, 0.0f, 1.0f, 1.0f, MotionType::Dynamic);
    if (!rammerFirst)
      rammer = Box("rammer", 0.0f, -0.9f, 1.0f, 1.0f, MotionType::Dynamic);
    PhysicsOf(rammer)->mass = 2.0f;
    PhysicsOf(rammer)->velocity = glm::vec2(0.0f, 3.0f);
    Moved(rammer);
    Pass();
    ASSERT_TRUE(rammed->collided);
    EXPECT_GT(PhysicsOf(rammed)->velocity.y, 0.0f) << "away from the rammer, below it";
    EXPECT_LT(PhysicsOf(rammer)->velocity.y, 3.0f) << "the rammer gave some of its way";
    objects.Clear();
  }
}

TEST_F(CollisionPass, MasslessDynamicBodiesKeepTheirVelocities)
{
  CircleCollider* a = Circle("a", 0.0f, 0.0f, 1.0f, MotionType::Dynamic);
  CircleCollider* b = Circle("b", 1.5f, 0.0f, 1.0f, MotionType::Dynamic);
  PhysicsOf(a)->mass = 0.0f;
  PhysicsOf(a)->velocity = glm::vec2(1.0f, 0.0f);
  PhysicsOf(b)->velocity = glm::vec2(-1.0f, 0.0f);
  Moved(a);
  Pass();
  EXPECT_TRUE(a->collided);
  EXPECT_EQ(PhysicsOf(a)->velocity, glm::vec2(1.0f, 0.0f));
  EXPECT_EQ(PhysicsOf(b)->velocity, glm::vec2(-1.0f, 0.0f));
}

TEST_F(CollisionPass, AStaticFirstColliderOnlyDetectedRecordsTheTouchOnce)
{
  InstallTable("t", R"({"Default Group": {"Default Group": "Detect"}})");
  CircleCollider* rock = Circle("rock", 0.0f, 0.0f, 1.0f, MotionType::Static);
  CircleCollider* bullet = Circle("bullet", 1.0f, 0.0f, 1.0f, MotionType::Dynamic);
  Moved(bullet);
  Pass();
  ASSERT_EQ(rock->contacts.size(), 1u);
  ASSERT_EQ(bullet->contacts.size(), 1u);
  // The moving body's test runs first: its contact normal points from it towards the rock.
  EXPECT_EQ(bullet->contacts[0].normal, glm::vec2(-1.0f, 0.0f));
  EXPECT_EQ(bullet->contacts[0].other, rock->owner);
  EXPECT_EQ(rock->contacts[0].other, bullet->owner);
}

TEST_F(CollisionPass, AStaticFirstColliderLetsTheMovingBodyBePushedOut)
{
  CircleCollider* rock = Circle("rock", 0.0f, 0.0f, 1.0f, MotionType::Static);
  CircleCollider* boat = Circle("boat", 1.5f, 0.0f, 1.0f, MotionType::Dynamic);
  PhysicsOf(boat)->velocity = glm::vec2(-2.0f, 0.0f);
  Moved(boat);
  Pass();
  EXPECT_FLOAT_EQ(Position(boat).x, 2.0f);
  EXPECT_EQ(Position(rock), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(boat->contacts.size(), 1u) << "the second test finds the pair already apart";
  EXPECT_FLOAT_EQ(PhysicsOf(boat)->velocity.x, 2.0f);
}

TEST_F(CollisionPass, KinematicBodiesMoveDynamicOnesOnlyFromSecondPlace)
{
  struct Case
  {
    bool kinematicFirst;
    bool circles;
    float dynamicX;  // the dynamic body starts at 1.5, the kinematic one at 0
  };
  const Case cases[] = {
    {true, true, 1.5f},
    {true, false, 1.5f},
    {false, true, 2.0f},
    {false, false, 2.0f},
  };
  for (const Case& c : cases)
  {
    auto make = [&](const char* name, float x, MotionType motion) -> Collider* {
      if (c.circles)
        return Circle(name, x, 0.0f, 1.0f, motion);
      return Box(name, x, 0.0f, 2.0f, 2.0f, motion);
    };
    Collider* kinematic = nullptr;
    Collider* dynamic = nullptr;
    if (c.kinematicFirst)
    {
      kinematic = make("kinematic", 0.0f, MotionType::Kinematic);
      dynamic = make("dynamic", 1.5f, MotionType::Dynamic);
    }
    else
    {
      dynamic = make("dynamic", 1.5f, MotionType::Dynamic);
      kinematic = make("kinematic", 0.0f, MotionType::Kinematic);
    }
    PhysicsOf(kinematic)->velocity = glm::vec2(1.0f, 0.0f);
    Moved(kinematic);
    Pass();
    EXPECT_TRUE(dynamic->collided);
    EXPECT_FLOAT_EQ(Position(dynamic).x, c.dynamicX) << c.kinematicFirst << c.circles;
    EXPECT_EQ(Position(kinematic).x, 0.0f);
    EXPECT_EQ(PhysicsOf(kinematic)->velocity, glm::vec2(1.0f, 0.0f));
    objects.Clear();
  }
}

TEST_F(CollisionPass, StaticPairsDeadObjectsAndBodilessObjectsAreSkipped)
{
  CircleCollider* a = Circle("a", 0.0f, 0.0f, 1.0f, MotionType::Static);
  CircleCollider* b = Circle("b", 0.5f, 0.0f, 1.0f, MotionType::Static);
  CircleCollider* dead = Circle("dead", 0.0f, 0.5f, 1.0f, MotionType::Dynamic);
  Object* bare = objects.AddObject("bare");
  auto* bodiless = Attach(bare, new CircleCollider("Default Group", 1.0f));
  for (Collider* collider : {static_cast<Collider*>(a), static_cast<Collider*>(b), static_cast<Collider*>(dead),
                             static_cast<Collider*>(bodiless)})
    Moved(collider);
  objects.Destroy(dead->owner);
  Pass();
  for (Collider* collider : {static_cast<Collider*>(a), static_cast<Collider*>(b), static_cast<Collider*>(dead),
                             static_cast<Collider*>(bodiless)})
  {
    EXPECT_FALSE(collider->collided) << collider->owner->name;
    EXPECT_TRUE(collider->contacts.empty()) << collider->owner->name;
  }
}

TEST_F(CollisionPass, ObjectManagerRunsThePassBeforeSweepingTheDead)
{
  EngineGlobals::dt = 0.1f;
  CircleCollider* a = Circle("a", 0.0f, 0.0f, 1.0f, MotionType::Kinematic);
  CircleCollider* b = Circle("b", 2.05f, 0.0f, 1.0f, MotionType::Dynamic);
  PhysicsOf(a)->velocity = glm::vec2(1.0f, 0.0f);
  objects.Update();
  // a moved to 0.1 during its update, then the pass found the overlap.
  EXPECT_TRUE(a->collided);
  EXPECT_TRUE(b->collided);
  ASSERT_EQ(objects.Collisions().Colliders().size(), 2u);
  objects.Destroy(b->owner);
  objects.Update();
  EXPECT_EQ(objects.Collisions().Colliders().size(), 1u);
}

namespace
{
// A level space whose state holds tile maps, with the manager of that state's objects.
class TilePass : public PhysicsWorld
{
protected:
  void SetUp() override
  {
    PhysicsWorld::SetUp();
    space = SpaceManager::Find(SpaceManager::PushBack(MenuMainState, 30.0f));
    ASSERT_NE(space, nullptr);
    state = space->state;
  }

  // A tile map of the given grid (row 0 on top) at (x, y); its tileset image is not needed here.
  TileMap* AddMap(const std::vector<std::vector<int>>& grid, float tileSize, bool collides, float x = 0.0f,
                  float y = 0.0f)
  {
    Json::Value layer;
    layer["x"] = x;
    layer["y"] = y;
    layer["height"] = static_cast<unsigned>(grid.size());
    layer["width"] = static_cast<unsigned>(grid.empty() ? 0 : grid[0].size());
    layer["data"] = Json::Value(Json::arrayValue);
    for (const auto& row : grid)
      for (int tile : row)
        layer["data"].append(tile);
    TilesetInfo tileset;
    tileset.rows = 1;
    tileset.columns = 1;
    tileset.tileCount = 1;
    tileset.tileSize = tileSize;
    tileset.collides = collides;
    CaptureStdout quiet;
    maps.push_back(std::make_unique<TileMap>(layer, state->objects, tileset));
    state->tileMaps.push_back(maps.back().get());
    return maps.back().get();
  }

  template <typename ColliderType>
  ColliderType* Add(const std::string& name, float x, float y, MotionType motion, ColliderType* collider)
  {
    Object* object = state->objects.AddObject(name);
    object->transform.position = glm::vec3(x, y, 0.0f);
    object->AddComponent(new Physics(1.0f, motion));
    object->AddComponent(collider);
    CaptureStdout quiet;
    collider->Initialize();
    return collider;
  }

  // A point-sized probe: all its outline points sit on its owner's position.
  BoxCollider* Probe(float x, float y, MotionType motion = MotionType::Dynamic)
  {
    return Add("probe", x, y, motion, new BoxCollider("Player", 0.0f, 0.0f));
  }

  // The first pass only finds the tile maps; tile tests start with the next collider.
  void Pass() { state->objects.Collisions().Update(); }

  RecordingStates states{{MenuMainState}};
  Space* space = nullptr;
  State* state = nullptr;
  std::vector<std::unique_ptr<TileMap>> maps;
};

void ExpectTileContact(const Contact& contact, const TileMap* map, glm::vec2 normal, glm::vec2 point, float depth)
{
  EXPECT_EQ(contact.other, map->tileObject);
  EXPECT_EQ(contact.normal, normal);
  EXPECT_NEAR(contact.point.x, point.x, 1e-6f);
  EXPECT_NEAR(contact.point.y, point.y, 1e-6f);
  EXPECT_NEAR(contact.depth, depth, 1e-6f);
}
}

TEST_F(TilePass, APointInASolidTilePushesTheBodyOutOfIt)
{
  // Row 0 is empty, row 1 solid: tile (1, 0) is centred at (0, −1). The box's first outline point,
  // (0.1, −0.1) from its centre, lies at (0.1, −0.7): offset (0.1, 0.3) from the tile centre.
  TileMap* map = AddMap({{0}, {1}}, 1.0f, true);
  BoxCollider* box = Add("box", 0.0f, -0.6f, MotionType::Dynamic, new BoxCollider("Player", 0.2f, 0.2f));
  Physics* physics = box->owner->GetComponent<Physics>();
  physics->velocity = glm::vec2(1.0f, -2.0f);
  Pass();
  EXPECT_FALSE(box->collided) << "the pass that finds the tile maps skips the tile test of that collider";
  Pass();
  ASSERT_TRUE(box->collided);
  ASSERT_EQ(box->contacts.size(), 1u);
  ExpectTileContact(box->contacts[0], map, {0.0f, -1.0f}, {0.1f, -0.1f}, 0.2f);
  EXPECT_NEAR(Position(box).y, -0.4f, 1e-6f);
  EXPECT_EQ(Position(box).x, 0.0f);
  EXPECT_EQ(physics->velocity, glm::vec2(1.0f, 2.0f));
  EXPECT_TRUE(box->owner->transform.changed);
  EXPECT_EQ(map->tileObject->name, "Tile");
  EXPECT_EQ(map->tileObject->GetComponent<Collider>()->collisionGroup, "Tile");
}

TEST_F(TilePass, ThePushFollowsTheLargerOffsetUnlessTheNeighbourIsSolid)
{
  struct Case
  {
    const char* label;
    std::vector<std::vector<int>> grid;
    glm::vec2 point;  // world position of the probe
    glm::vec2 normal;
    float depth;
  };
  const Case cases[] = {
    // Tile (0, 0) centred at the origin, offset (0.3, 0.1), empty to the right: horizontal.
    {"right", {{1, 0}}, {0.3f, 0.1f}, {-1.0f, 0.0f}, 0.2f},
    // Tile (0, 1) centred at (1, 0), offset (−0.3, −0.1), empty to the left: horizontal, negative.
    {"left", {{0, 1}}, {0.7f, -0.1f}, {1.0f, 0.0f}, -0.2f},
    // Solid to the right, nothing above the grid: vertical.
    {"blocked sideways", {{1, 1}}, {0.3f, 0.1f}, {0.0f, -1.0f}, 0.4f},
    // Tile (1, 0) with solid neighbours both ways: horizontal after all.
    {"boxed in", {{1, 1}, {1, 1}}, {0.3f, -0.9f}, {-1.0f, 0.0f}, 0.2f},
    // Larger vertical offset downwards with an empty tile below.
    {"down", {{1}, {0}}, {-0.1f, -0.3f}, {0.0f, 1.0f}, -0.2f},
  };
  AddMap({{0}}, 1.0f, false);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.label);
    state->tileMaps.clear();
    TileMap* map = AddMap(c.grid, 1.0f, true);
    Probe(-50.0f, -50.0f);  // takes the pass that finds the tile maps
    BoxCollider* probe = Probe(c.point.x, c.point.y);
    Pass();
    ASSERT_EQ(probe->contacts.size(), 1u);
    ExpectTileContact(probe->contacts[0], map, c.normal, {0.0f, 0.0f}, c.depth);
    const glm::vec2 push = -c.normal * std::fabs(c.depth);
    EXPECT_NEAR(Position(probe).x, c.point.x + push.x, 1e-6f);
    EXPECT_NEAR(Position(probe).y, c.point.y + push.y, 1e-6f);
    state->objects.Clear();
    maps.clear();
  }
}

TEST_F(TilePass, OnlyDynamicBodiesArePushedButAllRecordTheContact)
{
  TileMap* map = AddMap({{1, 0}}, 1.0f, true);
  Probe(-50.0f, -50.0f);
  BoxCollider* still = Probe(0.3f, 0.1f, MotionType::Static);
  BoxCollider* driven = Probe(0.3f, 0.1f, MotionType::Kinematic);
  driven->owner->GetComponent<Physics>()->velocity = glm::vec2(4.0f, 0.0f);
  Pass();
  for (BoxCollider* probe : {still, driven})
  {
    EXPECT_TRUE(probe->collided);
    ASSERT_EQ(probe->contacts.size(), 1u);
    ExpectTileContact(probe->contacts[0], map, {-1.0f, 0.0f}, {0.0f, 0.0f}, 0.2f);
    EXPECT_EQ(Position(probe), glm::vec2(0.3f, 0.1f));
  }
  EXPECT_EQ(driven->owner->GetComponent<Physics>()->velocity, glm::vec2(4.0f, 0.0f));
}

TEST_F(TilePass, OnlySolidMapsAreTestedAndEachGivesOneContact)
{
  TileMap* first = AddMap({{1}}, 2.0f, true);
  AddMap({{1}}, 2.0f, false);
  TileMap* third = AddMap({{1}}, 2.0f, true, 0.5f, 0.0f);
  Probe(-50.0f, -50.0f);
  // A circle overlapping the tile at the origin on several outline points: only the deepest counts.
  CircleCollider* circle = Add("circle", 0.8f, 0.0f, MotionType::Static, new CircleCollider("Player", 0.5f));
  Pass();
  ASSERT_EQ(circle->contacts.size(), 2u);
  // Points 2 to 6 lie in the first map's only tile, spanning −1 … 1; its west point, (−0.5, 0), is the
  // deepest, 0.7 from the tile's right edge. The third map's tile, shifted right to span −0.5 … 1.5, holds
  // every point but 0.8 from its left edge the same west point.
  ExpectTileContact(circle->contacts[0], first, {-1.0f, 0.0f}, {-0.5f, 0.0f}, 0.7f);
  ExpectTileContact(circle->contacts[1], third, {1.0f, 0.0f}, {-0.5f, 0.0f}, -0.8f);
}

TEST_F(TilePass, TheDeepestPointIsPushedOutNotTheFirst)
{
  // Land above (row 0) and to the right (column 1 of row 1), water at row 1, column 0: an inside corner.
  // The box's first points lie 0.01 into the side of the land on the right; its top edge lies 0.15 into
  // the land above. Pushing the first point instead would let the top sink further each frame.
  TileMap* map = AddMap({{1, 1}, {0, 1}}, 1.0f, true);
  Probe(-50.0f, -50.0f);
  BoxCollider* box = Add("box", 0.31f, -0.55f, MotionType::Dynamic, new BoxCollider("Player", 0.4f, 0.4f));
  Physics* physics = box->owner->GetComponent<Physics>();
  physics->velocity = glm::vec2(1.0f, 2.0f);
  Pass();
  ASSERT_EQ(box->contacts.size(), 1u);
  ExpectTileContact(box->contacts[0], map, {0.0f, 1.0f}, {0.0f, 0.2f}, -0.15f);
  EXPECT_NEAR(Position(box).x, 0.31f, 1e-6f);
  EXPECT_NEAR(Position(box).y, -0.7f, 1e-6f);
  EXPECT_EQ(physics->velocity, glm::vec2(1.0f, -2.0f));
}

TEST_F(TilePass, EmptyCellsAndPointsOffTheGridAreNotSolid)
{
  AddMap({{0, 0}, {0, 0}}, 1.0f, true);
  AddMap({{1}}, 1.0f, true, 100.0f, 100.0f);
  Probe(-50.0f, -50.0f);
  const glm::vec2 points[] = {{0.2f, -0.2f}, {1.0f, -1.0f}, {5.0f, 0.0f}, {-3.0f, 0.0f}, {0.0f, 3.0f},
                              {1e30f, -1e30f}, {std::nanf(""), 0.0f}};
  AddMap({{1}}, 1.0f, true, -20.0f, 0.0f);
  for (const glm::vec2& point : points)
  {
    BoxCollider* probe = Probe(point.x, point.y);
    Pass();
    EXPECT_FALSE(probe->collided) << point.x << "," << point.y;
  }
  // Just above the top row and just left of the first column of the map at (−20, 0), whose tile spans
  // −20.5 … −19.5 on both axes: outside, so nothing pulls the body into the tile.
  for (const glm::vec2& point : {glm::vec2(-20.0f, 0.9f), glm::vec2(-20.9f, 0.0f), glm::vec2(-20.6f, 0.6f)})
  {
    BoxCollider* probe = Probe(point.x, point.y);
    Pass();
    EXPECT_FALSE(probe->collided) << point.x << "," << point.y;
    EXPECT_EQ(Position(probe), point);
  }
  BoxCollider* inside = Probe(-20.0f, 0.4f);
  Pass();
  EXPECT_TRUE(inside->collided);
}


TEST_F(TilePass, OnlyTheManagerOfTheSpacesStateMeetsItsTiles)
{
  AddMap({{1}}, 2.0f, true);
  // The fixture's own manager stands outside the space: first in no space at all, then naming the space
  // (as a manager left behind by a replaced state does) without being its state's manager.
  for (const SpaceID named : {NoSpace, space->id})
  {
    SCOPED_TRACE(named);
    objects.space = named;
    // Both bodies lie on the tile and apart from each other.
    const float x = named == NoSpace ? -0.5f : 0.5f;
    CircleCollider* outside = Circle("outside", x, 0.0f, 0.1f, MotionType::Dynamic, "Player");
    objects.Collisions().Update();
    objects.Collisions().Update();
    EXPECT_FALSE(outside->collided);
    EXPECT_TRUE(outside->contacts.empty());
  }
  BoxCollider* inside = Probe(0.0f, 0.0f);
  Pass();
  Pass();
  EXPECT_TRUE(inside->collided);
}

TEST(CollisionManagerRegistry, UnregisterRemovesTheFirstEqualEntryAndKeepsTheOrder)
{
  ObjectManager objects;
  CollisionManager& manager = objects.Collisions();
  CircleCollider a("A", 1.0f);
  CircleCollider b("B", 1.0f);
  CircleCollider c("C", 1.0f);
  for (Collider* collider : {&a, &b, &a, &c})
    manager.Register(collider);
  manager.Unregister(&a);
  EXPECT_EQ(manager.Colliders(), (std::vector<Collider*>{&b, &a, &c}));
  manager.Unregister(&a);
  manager.Unregister(&a);
  EXPECT_EQ(manager.Colliders(), (std::vector<Collider*>{&b, &c}));
  manager.Register(&c);
  manager.UnregisterAll(&c);
  EXPECT_EQ(manager.Colliders(), (std::vector<Collider*>{&b}));
  manager.Unregister(&b);
}
