/*
 * Checks the narrow collision tests between circles and boxes, one pair at a time, by calling
 * Collide directly instead of running the manager's pass. A test places two bodies, calls Collide,
 * then reads the contacts left on both colliders or the positions the push left behind. Tests that
 * call DetectOnly first look at contacts on unmoved bodies; the others install no table, and their
 * overlapping pairs are pushed apart. The last tests cover what surrounds the shapes: outline
 * points, registration with the collision manager, building from JSON, and lookup by component
 * name.
 */
#include "objects/ComponentRegistry.h"
#include "physics/PhysicsWorld.h"

#include <cmath>
#include <memory>

namespace
{
// DetectOnly has to run before the first Collide of a test that compares contacts with the
// starting positions. A test that skips it gets the push as well, which the resolution tests rely
// on.
class ShapeTests : public PhysicsWorld
{
protected:
  // A table whose one group detects itself: contacts are recorded but nothing moves.
  void DetectOnly() { InstallTable("a", R"({"Default Group": {"Default Group": "Detect"}})"); }
};

// Compares one recorded contact with the expected one. Depth and point get a looser tolerance than
// the normal, since they are built from sums and square roots of larger numbers.
void ExpectContact(const Contact& contact, Object* other, glm::vec2 normal, glm::vec2 point, float depth)
{
  // A contact names the other object, not its collider, so callers pass the owner.
  EXPECT_EQ(contact.other, other);
  EXPECT_NEAR(contact.normal.x, normal.x, 1e-6f);
  EXPECT_NEAR(contact.normal.y, normal.y, 1e-6f);
  EXPECT_NEAR(contact.point.x, point.x, 1e-5f);
  EXPECT_NEAR(contact.point.y, point.y, 1e-5f);
  EXPECT_NEAR(contact.depth, depth, 1e-5f);
}
}

// Circles overlap only when the distance is strictly less than the sum of the radii: with radii 1
// and 1, a distance of 2 is a miss and 1.999 is a hit of depth 0.001.
TEST_F(ShapeTests, CircleThresholdTouchingDoesNotCollide)
{
  struct Case
  {
    float distance;
    bool overlaps;
  };
  DetectOnly();
  for (const Case& c : {Case{2.0f, false}, Case{2.5f, false}, Case{1.999f, true}, Case{0.5f, true}})
  {
    CircleCollider* a = Circle("a", 0.0f, 0.0f, 1.0f, MotionType::Dynamic);
    CircleCollider* b = Circle("b", c.distance, 0.0f, 1.0f, MotionType::Dynamic);
    EXPECT_EQ(a->Collide(b), c.overlaps) << c.distance;
    // A miss must leave no contact on either side, and there is then no element 0 to read below.
    if (!c.overlaps)
    {
      EXPECT_TRUE(a->contacts.empty());
      EXPECT_TRUE(b->contacts.empty());
      continue;
    }
    ASSERT_EQ(a->contacts.size(), 1u);
    ASSERT_EQ(b->contacts.size(), 1u);
    const float depth = 2.0f - c.distance;
    // Both contacts share one point, the far side of the second circle: its centre plus its radius
    // along the normal. At distance 0.5 that is x = 1.5 with depth 1.5. For circles the first
    // one's normal points towards the second, the reverse of two boxes.
    ExpectContact(a->contacts[0], b->owner, {1.0f, 0.0f}, {c.distance + 1.0f, 0.0f}, depth);
    ExpectContact(b->contacts[0], a->owner, {-1.0f, 0.0f}, {c.distance + 1.0f, 0.0f}, depth);
  }
}

// With no distance between the centres there is no direction to normalise, so the normal falls
// back to (1, 0). The depth is then the whole sum of the radii, 1 + 2 = 3, and the point is 3 + 2
// = 5 along x.
TEST_F(ShapeTests, ConcentricCirclesUseTheXAxis)
{
  DetectOnly();
  CircleCollider* a = Circle("a", 3.0f, 3.0f, 1.0f, MotionType::Dynamic);
  CircleCollider* b = Circle("b", 3.0f, 3.0f, 2.0f, MotionType::Dynamic);
  ASSERT_TRUE(a->Collide(b));
  ExpectContact(a->contacts[0], b->owner, {1.0f, 0.0f}, {5.0f, 3.0f}, 3.0f);
}

// Two dynamic circles share the push equally, 0.25 each of the 0.5 depth, while a dynamic first
// circle takes all of it against any other motion type. A first circle that is not dynamic moves
// neither body, even when the second is dynamic, so the order of the call matters.
TEST_F(ShapeTests, CircleResolutionMovesOnlyWhenTheFirstIsDynamic)
{
  struct Case
  {
    MotionType first;
    MotionType second;
    float firstX;   // after the test, first starts at 0
    float secondX;  // second starts at 1.5
  };
  // Radii 1 and 1, 1.5 apart: depth 0.5 along +x.
  const Case cases[] = {
    {MotionType::Dynamic, MotionType::Dynamic, -0.25f, 1.75f},
    {MotionType::Dynamic, MotionType::Static, -0.5f, 1.5f},
    {MotionType::Dynamic, MotionType::Kinematic, -0.5f, 1.5f},
    {MotionType::Static, MotionType::Dynamic, 0.0f, 1.5f},
    {MotionType::Kinematic, MotionType::Dynamic, 0.0f, 1.5f},
  };
  for (const Case& c : cases)
  {
    CircleCollider* a = Circle("a", 0.0f, 0.0f, 1.0f, c.first);
    CircleCollider* b = Circle("b", 1.5f, 0.0f, 1.0f, c.second);
    // Building the matrix clears `changed`, so the flag read after Collide tells of the push
    // alone.
    a->owner->transform.GetMatrix();
    ASSERT_TRUE(a->Collide(b));
    EXPECT_FLOAT_EQ(Position(a).x, c.firstX);
    EXPECT_FLOAT_EQ(Position(b).x, c.secondX);
    EXPECT_EQ(a->owner->transform.changed, c.firstX != 0.0f);
    // The push works in the plane and must keep the depth coordinate the body was given.
    EXPECT_EQ(a->owner->transform.position.z, 0.5f);
    if (c.firstX != 0.0f)
    {
      // The matrix is read here without another GetMatrix call, so the push must have written the
      // new translation into it as well as raising `changed`. Column 3 of a glm matrix holds the
      // translation.
      EXPECT_FLOAT_EQ(a->owner->transform.matrix[3][0], c.firstX);
      EXPECT_EQ(a->owner->transform.matrix[3][2], 0.5f);
    }
  }
}

// Covers the three kinds of pair: circle with circle, box with box, and box with circle. All five
// bodies are dynamic and each pair overlaps, so only the Detect cell can keep them still.
TEST_F(ShapeTests, DetectCellsRecordButNeverMove)
{
  DetectOnly();
  CircleCollider* a = Circle("a", 0.0f, 0.0f, 1.0f, MotionType::Dynamic);
  CircleCollider* b = Circle("b", 1.0f, 0.0f, 1.0f, MotionType::Dynamic);
  BoxCollider* c = Box("c", 0.0f, 5.0f, 2.0f, 2.0f, MotionType::Dynamic);
  BoxCollider* d = Box("d", 1.0f, 5.0f, 2.0f, 2.0f, MotionType::Dynamic);
  // The box's top is at 5 + 1 = 6 and the circle's bottom at 6.5 − 1 = 5.5, so the two overlap by
  // 0.5.
  CircleCollider* e = Circle("e", 0.0f, 6.5f, 1.0f, MotionType::Dynamic);
  EXPECT_TRUE(a->Collide(b));
  EXPECT_TRUE(c->Collide(d));
  EXPECT_TRUE(c->Collide(e));
  EXPECT_EQ(Position(e), glm::vec2(0.0f, 6.5f));
  EXPECT_EQ(Position(a), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(Position(b), glm::vec2(1.0f, 0.0f));
  EXPECT_EQ(Position(c), glm::vec2(0.0f, 5.0f));
  EXPECT_EQ(Position(d), glm::vec2(1.0f, 5.0f));
}

// Boxes must overlap strictly on both axes. At (1.9, 2.0) they share 0.1 across x but only touch
// across y, which is a miss; coincident boxes are a hit.
TEST_F(ShapeTests, BoxThresholdTouchingDoesNotCollide)
{
  struct Case
  {
    glm::vec2 offset;
    bool overlaps;
  };
  DetectOnly();
  const Case cases[] = {
    {{2.0f, 0.0f}, false}, {{0.0f, 2.0f}, false}, {{1.9f, 2.0f}, false},
    {{1.5f, 0.5f}, true},  {{0.0f, 0.0f}, true},
  };
  for (const Case& c : cases)
  {
    BoxCollider* a = Box("a", 0.0f, 0.0f, 2.0f, 2.0f, MotionType::Dynamic);
    BoxCollider* b = Box("b", c.offset.x, c.offset.y, 2.0f, 2.0f, MotionType::Dynamic);
    EXPECT_EQ(a->Collide(b), c.overlaps) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(a->contacts.size(), c.overlaps ? 1u : 0u);
  }
}

// The contact is the side met, facing from the second box to the first, and how deep they overlap across it;
// equal overlaps meet along the line between the centres, by the diagonal.
TEST_F(ShapeTests, BoxContactsPointFromTheSecondBoxToTheFirstAcrossTheSideMet)
{
  struct Case
  {
    glm::vec2 second;  // 2 x 2 boxes, the first at the origin
    glm::vec2 normal;
    float depth;
  };
  // Each component of a unit vector at 45 degrees, 1 / sqrt(2).
  const float diagonal = std::sqrt(0.5f);
  const Case cases[] = {
    {{1.5f, 0.5f}, {-1.0f, 0.0f}, 0.5f},            // d = (−1.5, −0.5): ox = 0.5 < oy = 1.5
    {{-0.2f, -1.8f}, {0.0f, 1.0f}, 0.2f},           // ox = 1.8 > oy = 0.2
    {{1.0f, 1.0f}, {-diagonal, -diagonal}, std::sqrt(2.0f)},  // equal overlaps
  };
  DetectOnly();
  for (const Case& c : cases)
  {
    BoxCollider* a = Box("a", 0.0f, 0.0f, 2.0f, 2.0f, MotionType::Dynamic);
    BoxCollider* b = Box("b", c.second.x, c.second.y, 2.0f, 2.0f, MotionType::Dynamic);
    ASSERT_TRUE(a->Collide(b));
    // The expected point is the depth measured along the normal from the first box's centre, here
    // the origin. For equal overlaps of 1 and 1 the depth is the diagonal sqrt(1 + 1), giving the
    // point (−1, −1).
    ExpectContact(a->contacts[0], b->owner, c.normal, c.normal * c.depth, c.depth);
    // The second box's contact flips the normal but keeps the same point, so the point is not
    // negated with it.
    ExpectContact(b->contacts[0], a->owner, -c.normal, c.normal * c.depth, c.depth);
  }
}

// The normal runs from the second box to the first, so the first moves along it and a dynamic
// second moves against it, each by half the depth. Coincident boxes overlap by 2 on both axes, so
// the first moves by the diagonal sqrt(4 + 4), about 2.83.
TEST_F(ShapeTests, BoxResolutionPushesAlongTheAxisOfLeastOverlap)
{
  struct Case
  {
    glm::vec2 second;     // position of the second box; the first sits at the origin
    MotionType motion;    // of the second box
    glm::vec2 firstAfter;
    glm::vec2 secondAfter;
  };
  const Case cases[] = {
    // ox = 0.5 < oy = 1.5: push along x, away from the second box.
    {{1.5f, 0.5f}, MotionType::Static, {-0.5f, 0.0f}, {1.5f, 0.5f}},
    {{1.5f, 0.5f}, MotionType::Dynamic, {-0.25f, 0.0f}, {1.75f, 0.5f}},
    // ox = 1.8 > oy = 0.2: push along y.
    {{-0.2f, -1.8f}, MotionType::Static, {0.0f, 0.2f}, {-0.2f, -1.8f}},
    // Equal overlaps push along the normal by the diagonal depth.
    {{1.0f, 1.0f}, MotionType::Static, {-1.0f, -1.0f}, {1.0f, 1.0f}},
    // Coincident boxes: the axis stays (1, 0).
    {{0.0f, 0.0f}, MotionType::Static, {2.0f * std::sqrt(2.0f), 0.0f}, {0.0f, 0.0f}},
  };
  for (const Case& c : cases)
  {
    BoxCollider* a = Box("a", 0.0f, 0.0f, 2.0f, 2.0f, MotionType::Dynamic);
    BoxCollider* b = Box("b", c.second.x, c.second.y, 2.0f, 2.0f, c.motion);
    ASSERT_TRUE(a->Collide(b));
    EXPECT_NEAR(Position(a).x, c.firstAfter.x, 1e-5f) << c.second.x << "," << c.second.y;
    EXPECT_NEAR(Position(a).y, c.firstAfter.y, 1e-5f) << c.second.x << "," << c.second.y;
    EXPECT_NEAR(Position(b).x, c.secondAfter.x, 1e-5f);
    EXPECT_NEAR(Position(b).y, c.secondAfter.y, 1e-5f);
  }
}

// As with circles, the first box must be dynamic for anything to move; the overlap of 1 is still
// reported as a hit.
TEST_F(ShapeTests, StaticFirstBoxMovesNothing)
{
  BoxCollider* a = Box("a", 0.0f, 0.0f, 2.0f, 2.0f, MotionType::Static);
  BoxCollider* b = Box("b", 1.0f, 0.0f, 2.0f, 2.0f, MotionType::Dynamic);
  ASSERT_TRUE(a->Collide(b));
  EXPECT_EQ(Position(a), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(Position(b), glm::vec2(1.0f, 0.0f));
}

// A circle exactly at the box's centre gives a zero offset. Its length is raised to 0.00001 before
// it divides, so the result is a zero normal instead of NaN, unlike concentric circles, which fall
// back to the x axis.
TEST_F(ShapeTests, CircleCentredInABoxGetsALengthFloor)
{
  DetectOnly();
  BoxCollider* box = Box("box", 2.0f, 2.0f, 4.0f, 2.0f, MotionType::Dynamic);
  CircleCollider* circle = Circle("circle", 2.0f, 2.0f, 0.5f, MotionType::Dynamic);
  ASSERT_TRUE(box->Collide(circle));
  ASSERT_EQ(box->contacts.size(), 1u);
  const Contact& contact = box->contacts[0];
  EXPECT_EQ(contact.normal, glm::vec2(0.0f, 0.0f));
  // The inside case measures from the half diagonal: sqrt(4 + 1) + 0.5 − 0.00001, about 2.736.
  // With a zero normal, that depth gives no direction to push in.
  EXPECT_FLOAT_EQ(contact.depth, box->halfDiagonal + 0.5f - 0.00001f);
  // The point is the circle's centre clamped to the box, which changes nothing when the centre
  // lies inside.
  EXPECT_EQ(contact.point, glm::vec2(2.0f, 2.0f));
}

// The centre's place relative to the box selects both the direction v and the squared reach e; the
// depth is sqrt(e) + radius − |v|. Beside the right face that is 2 + 1 − 2.5 = 0.5. The contact
// point is the centre clamped to the box, so (2.3, 1.4) becomes the corner (2, 1).
TEST_F(ShapeTests, BoxCircleChoosesTheFaceByWhereTheCentreLies)
{
  struct Case
  {
    glm::vec2 centre;  // circle centre; the 4 × 2 box sits at the origin
    float radius;
    glm::vec2 normal;
    glm::vec2 point;
    float depth;
  };
  const Case cases[] = {
    // Beside the right face: v = (d.x, 0), e = (w/2)².
    {{2.5f, 0.5f}, 1.0f, {1.0f, 0.0f}, {2.0f, 0.5f}, 2.0f + 1.0f - 2.5f},
    // Above the top face: v = (0, d.y), e = (h/2)².
    {{-1.0f, 1.5f}, 1.0f, {0.0f, 1.0f}, {-1.0f, 1.0f}, 1.0f + 1.0f - 1.5f},
    // Inside, off centre: v = d, e = (w/2)² + (h/2)².
    {{1.0f, 0.5f}, 0.25f, {1.0f / std::sqrt(1.25f), 0.5f / std::sqrt(1.25f)}, {1.0f, 0.5f},
     std::sqrt(5.0f) + 0.25f - std::sqrt(1.25f)},
    // Past a corner: v = d as well.
    {{2.3f, 1.4f}, 0.6f, {2.3f / std::sqrt(7.25f), 1.4f / std::sqrt(7.25f)}, {2.0f, 1.0f},
     std::sqrt(5.0f) + 0.6f - std::sqrt(7.25f)},
  };
  DetectOnly();
  for (const Case& c : cases)
  {
    BoxCollider* box = Box("box", 0.0f, 0.0f, 4.0f, 2.0f, MotionType::Dynamic);
    CircleCollider* circle = Circle("circle", c.centre.x, c.centre.y, c.radius, MotionType::Dynamic);
    ASSERT_TRUE(box->Collide(circle)) << c.centre.x << "," << c.centre.y;
    // The box's normal points towards the circle and the circle's points back; both contacts carry
    // the same point and depth.
    ExpectContact(box->contacts[0], circle->owner, c.normal, c.point, c.depth);
    ExpectContact(circle->contacts[0], box->owner, -c.normal, c.point, c.depth);
  }
}

// Unlike circle with circle and box with box, exact touching is a hit here. At (0, 2.1) the
// distance is within the half diagonal plus the radius, about 3.24, yet above the top face's reach
// of 1 + 1 = 2, so the broad check passes and the face check refuses it.
TEST_F(ShapeTests, BoxCircleMissesAndTouches)
{
  struct Case
  {
    glm::vec2 centre;
    bool overlaps;
  };
  DetectOnly();
  const Case cases[] = {
    {{3.0f, 0.0f}, true},   // touching the right face counts here
    {{3.01f, 0.0f}, false},
    {{0.0f, 2.1f}, false},  // inside the bounding circle, beyond the top face's reach
    {{0.0f, 2.0f}, true},
  };
  for (const Case& c : cases)
  {
    BoxCollider* box = Box("box", 0.0f, 0.0f, 4.0f, 2.0f, MotionType::Dynamic);
    CircleCollider* circle = Circle("circle", c.centre.x, c.centre.y, 1.0f, MotionType::Dynamic);
    EXPECT_EQ(box->Collide(circle), c.overlaps) << c.centre.x << "," << c.centre.y;
  }
}

// A box turns with its owner: a boat heading north is met along its hull, not by the east-west box it was at
// the start. The 4 x 2 box at the origin is turned a quarter turn (2 wide, 4 high) or an eighth.
TEST_F(ShapeTests, ATurnedBoxMeetsACircleAlongItsOwnSides)
{
  struct Case
  {
    const char* name;
    float turn;
    glm::vec2 centre;  // of a circle of radius 1
    bool overlaps;
    glm::vec2 normal;
    glm::vec2 point;
    float depth;
  };
  // Rotation is in radians, counterclockwise, so this is pi / 2.
  const float quarter = std::acos(-1.0f) / 2.0f;
  const float diagonal = std::sqrt(0.5f);
  // The last circle is 0.85 from the unturned corner (2, −1) and would meet it. In the frame of
  // the box turned an eighth its centre is at about (0.71, −2.97), almost 2 below the lower side
  // and out of reach of radius 1.
  const Case cases[] = {
    {"beside its old right face, clear of its turned one", quarter, {2.5f, 0.0f}, false, {}, {}, 0.0f},
    {"beside its turned right face", quarter, {1.5f, 0.5f}, true, {1.0f, 0.0f}, {1.0f, 0.5f}, 1.0f + 1.0f - 1.5f},
    {"above its turned top face, past its old one", quarter, {-0.5f, 2.5f}, true, {0.0f, 1.0f}, {-0.5f, 2.0f},
     2.0f + 1.0f - 2.5f},
    {"beyond the turned box's top", quarter, {0.0f, 3.1f}, false, {}, {}, 0.0f},
    {"off the end of a box turned an eighth", quarter / 2.0f, {2.0f, 2.0f}, true, {diagonal, diagonal},
     {std::sqrt(2.0f), std::sqrt(2.0f)}, 2.0f + 1.0f - std::sqrt(8.0f)},
    {"where the unturned box's corner was", quarter / 2.0f, {2.6f, -1.6f}, false, {}, {}, 0.0f},
  };
  DetectOnly();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    BoxCollider* box = Box("box", 0.0f, 0.0f, 4.0f, 2.0f, MotionType::Dynamic);
    // Set after the collider exists, so Collide must read the owner's current rotation instead of
    // an angle kept from construction.
    box->owner->transform.rotation = c.turn;
    CircleCollider* circle = Circle("circle", c.centre.x, c.centre.y, 1.0f, MotionType::Dynamic);
    ASSERT_EQ(box->Collide(circle), c.overlaps);
    if (!c.overlaps)
      continue;
    // Normal and point are expected in world space, so what is found in the box's own frame must
    // be turned back. For the eighth turn the point lies 2 along the diagonal, at (sqrt(2),
    // sqrt(2)).
    ExpectContact(box->contacts[0], circle->owner, c.normal, c.point, c.depth);
    ExpectContact(circle->contacts[0], box->owner, -c.normal, c.point, c.depth);
  }
}

// Two boxes meet unless they stand apart along a side of either; the first is pushed out along the side they
// overlap least across. The first, 4 x 1, is turned a quarter turn (1 wide, 4 high); the second is 1 x 1 and
// still.
TEST_F(ShapeTests, ATurnedBoxMeetsAnotherAlongTheSidesBetweenThem)
{
  struct Case
  {
    const char* name;
    float turn;
    glm::vec2 second;
    bool overlaps;
    glm::vec2 firstAfter;
  };
  const float quarter = std::acos(-1.0f) / 2.0f;
  // Turned an eighth, the 4 x 1 box reaches (2 + 0.5) / sqrt(2) along the world's x.
  const float eighthReach = 2.5f / std::sqrt(2.0f);
  // In the fourth case the overlap across the still box's x side is 1.77 + 0.5 − 2.2, about 0.07,
  // the least of the four axes. In the last the same x overlap exists, but across the thin box's
  // short axis the centres are 1.56 apart with a reach of only 1.21, so a test of the world's axes
  // alone would find a false hit.
  const Case cases[] = {
    {"beside where its end was", quarter, {1.2f, 0.0f}, false, {0.0f, 0.0f}},
    {"over its turned end", quarter, {0.0f, 2.2f}, true, {0.0f, -0.3f}},
    {"beside its turned side", quarter, {0.9f, 1.0f}, true, {-0.1f, 0.0f}},
    {"a corner of a box turned an eighth just inside, pushed out along the still box's side", quarter / 2.0f,
     {2.2f, 0.9f}, true, {2.2f - 0.5f - eighthReach, 0.0f}},
    {"clear of the thin box turned an eighth, inside its old reach", quarter / 2.0f, {2.2f, 0.0f}, false, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    BoxCollider* a = Box("a", 0.0f, 0.0f, 4.0f, 1.0f, MotionType::Dynamic);
    a->owner->transform.rotation = c.turn;
    BoxCollider* b = Box("b", c.second.x, c.second.y, 1.0f, 1.0f, MotionType::Static);
    ASSERT_EQ(a->Collide(b), c.overlaps);
    // Checked on misses too, where the first box must stay at the origin. The second is static, so
    // the first takes the whole push on a hit.
    EXPECT_NEAR(Position(a).x, c.firstAfter.x, 1e-5f);
    EXPECT_NEAR(Position(a).y, c.firstAfter.y, 1e-5f);
    EXPECT_EQ(Position(b), c.second);
  }
}

// Each order gets its own identical pair, so contact 0 can only come from the one call made on
// that pair.
TEST_F(ShapeTests, CircleFirstGivesTheSameContactsBoxFirst)
{
  DetectOnly();
  BoxCollider* boxA = Box("boxA", 0.0f, 0.0f, 4.0f, 2.0f, MotionType::Dynamic);
  CircleCollider* circleA = Circle("circleA", 2.5f, 0.3f, 1.0f, MotionType::Dynamic);
  BoxCollider* boxB = Box("boxB", 0.0f, 0.0f, 4.0f, 2.0f, MotionType::Dynamic);
  CircleCollider* circleB = Circle("circleB", 2.5f, 0.3f, 1.0f, MotionType::Dynamic);
  ASSERT_TRUE(boxA->Collide(circleA));
  ASSERT_TRUE(circleB->Collide(boxB));
  ASSERT_EQ(boxB->contacts.size(), 1u);
  ASSERT_EQ(circleB->contacts.size(), 1u);
  // Compared exactly, without a tolerance: both orders must run the same arithmetic with the box
  // first. The box's normal therefore points to the circle whichever of them was asked.
  EXPECT_EQ(boxB->contacts[0].normal, boxA->contacts[0].normal);
  EXPECT_EQ(boxB->contacts[0].point, boxA->contacts[0].point);
  EXPECT_EQ(boxB->contacts[0].depth, boxA->contacts[0].depth);
  EXPECT_EQ(circleB->contacts[0].normal, circleA->contacts[0].normal);
  EXPECT_EQ(circleB->contacts[0].other, boxB->owner);
}

// Unlike pairs of the same shape, a dynamic second body moves here even when the first is static
// or kinematic. Two dynamic bodies take half the depth each, and with neither dynamic the hit is
// reported but nothing moves.
TEST_F(ShapeTests, BoxCircleResolutionMovesWhicheverIsDynamic)
{
  struct Case
  {
    MotionType box;
    MotionType circle;
    float boxX;
    float circleX;
  };
  // Circle of radius 1 at 2.5 beside a 4 × 2 box at 0: normal (1, 0), depth 0.5.
  const Case cases[] = {
    {MotionType::Dynamic, MotionType::Dynamic, -0.25f, 2.75f},
    {MotionType::Dynamic, MotionType::Static, -0.5f, 2.5f},
    {MotionType::Static, MotionType::Dynamic, 0.0f, 3.0f},
    {MotionType::Kinematic, MotionType::Dynamic, 0.0f, 3.0f},
    {MotionType::Static, MotionType::Kinematic, 0.0f, 2.5f},
  };
  for (const Case& c : cases)
  {
    BoxCollider* box = Box("box", 0.0f, 0.0f, 4.0f, 2.0f, c.box);
    CircleCollider* circle = Circle("circle", 2.5f, 0.0f, 1.0f, c.circle);
    // The circle tested first dispatches to the same test with the box first.
    ASSERT_TRUE(circle->Collide(box));
    EXPECT_FLOAT_EQ(Position(box).x, c.boxX);
    EXPECT_FLOAT_EQ(Position(circle).x, c.circleX);
  }
}

// Outline points are offsets from the owner's centre: neither the box at (5, 5) nor the circle at
// (9, 9) shows its position in them.
TEST_F(ShapeTests, OutlinePoints)
{
  BoxCollider* box = Box("box", 5.0f, 5.0f, 2.0f, 4.0f, MotionType::Dynamic);
  const Collider::OutlinePoints boxPoints = box->GetOutlinePoints();
  // Counterclockwise from the lower right, with corners at even indexes and the middles of the
  // sides at odd ones.
  const glm::vec2 expectedBox[] = {{1, -2}, {1, 0}, {1, 2}, {0, 2}, {-1, 2}, {-1, 0}, {-1, -2}, {0, -2}};
  for (int i = 0; i < Collider::OutlinePointCount; ++i)
    EXPECT_EQ(boxPoints[i], expectedBox[i]) << i;

  BoxCollider* turned = Box("turned", 0.0f, 0.0f, 2.0f, 2.0f, MotionType::Dynamic);
  // A quarter turn maps (x, y) to (−y, x), so corner 0 goes from (1, −1) to (1, 1) and side point
  // 1 from (1, 0) to (0, 1).
  turned->owner->transform.rotation = 1.5707963f;
  const Collider::OutlinePoints turnedPoints = turned->GetOutlinePoints();
  EXPECT_NEAR(turnedPoints[0].x, 1.0f, 1e-6f);
  EXPECT_NEAR(turnedPoints[0].y, 1.0f, 1e-6f);
  EXPECT_NEAR(turnedPoints[1].x, 0.0f, 1e-6f);
  EXPECT_NEAR(turnedPoints[1].y, 1.0f, 1e-6f);

  CircleCollider* circle = Circle("circle", 9.0f, 9.0f, 2.0f, MotionType::Dynamic);
  // A circle ignores its owner's rotation: its points stay at multiples of 45 degrees, starting on
  // the x axis.
  circle->owner->transform.rotation = 1.0f;
  const Collider::OutlinePoints circlePoints = circle->GetOutlinePoints();
  for (int i = 0; i < Collider::OutlinePointCount; ++i)
  {
    const double angle = i * std::acos(-1.0) / 4.0;
    EXPECT_NEAR(circlePoints[i].x, 2.0 * std::cos(angle), 1e-6) << i;
    EXPECT_NEAR(circlePoints[i].y, 2.0 * std::sin(angle), 1e-6) << i;
  }
}

// Registration happens in Initialize and is not guarded against repeats, so a second call adds the
// same collider again. Destruction has to take out every entry, or the manager would keep a
// pointer to a deleted collider.
TEST_F(ShapeTests, InitializeRegistersAndLogsAndDestructionUnregisters)
{
  Object* boat = Body("boat", 0.0f, 0.0f, MotionType::Dynamic);
  auto* collider = new CircleCollider("Player", 1.0f);
  boat->AddComponent(collider);
  {
    CaptureStdout capture;
    collider->Initialize();
    EXPECT_EQ(capture.Text(), "Adding collider to collision manager: boat\n");
  }
  ASSERT_EQ(objects.Collisions().Colliders().size(), 1u);
  EXPECT_EQ(objects.Collisions().Colliders()[0], collider);
  {
    CaptureStdout quiet;
    collider->Initialize();
  }
  EXPECT_EQ(objects.Collisions().Colliders().size(), 2u);
  objects.Destroy(boat);
  // Destroy alone does not finish the removal; the update sweeps the dead object and its collider
  // with it.
  objects.Update();
  EXPECT_TRUE(objects.Collisions().Colliders().empty());
}

// An object made outside an object manager has no collision manager to reach. Initialize must then
// do nothing and print nothing, and a box of no size has a half diagonal of 0.
TEST(ColliderWithoutManager, NeitherRegistersNorCrashes)
{
  Object loose("loose");
  auto* collider = new BoxCollider("Tile", 0.0f, 0.0f);
  loose.AddComponent(collider);
  CaptureStdout capture;
  collider->Initialize();
  EXPECT_EQ(capture.Text(), "");
  EXPECT_EQ(collider->halfDiagonal, 0.0f);
}

// The type is matched exactly, including case, and a missing type, a type that is not a string, or
// a value that is not an object yields null. Sizes left out read as 0 and a missing group as
// \"Default Group\".
TEST(ColliderReader, BuildsTheShapeNamedByType)
{
  struct Case
  {
    const char* json;
    bool built;
    Collider::Shape shape;
    const char* group;
    // Radius of a circle or width of a box; b is the height and is read only for boxes.
    float a;
    float b;
  };
  const Case cases[] = {
    {R"({"type": "Circle", "radius": 1.5, "collisionGroup": "Player"})", true, Collider::Shape::Circle, "Player", 1.5f, 0.0f},
    {R"({"type": "Box", "width": 3, "height": 4, "collisionGroup": "Flame"})", true, Collider::Shape::Box, "Flame", 3.0f, 4.0f},
    {R"({"type": "Box"})", true, Collider::Shape::Box, "Default Group", 0.0f, 0.0f},
    {R"({"type": "Circle", "width": 3})", true, Collider::Shape::Circle, "Default Group", 0.0f, 0.0f},
    {R"({"type": "circle", "radius": 1})", false, Collider::Shape::Box, "", 0.0f, 0.0f},
    {R"({"radius": 1})", false, Collider::Shape::Box, "", 0.0f, 0.0f},
    {R"({"type": 1})", false, Collider::Shape::Box, "", 0.0f, 0.0f},
    {R"([1])", false, Collider::Shape::Box, "", 0.0f, 0.0f},
  };
  for (const Case& c : cases)
  {
    Json::Value value;
    std::istringstream(c.json) >> value;
    CaptureStdout quiet;
    // The reader returns a bare pointer that the caller owns, null when nothing was built.
    std::unique_ptr<Component> component(ComponentRegistry::GetReader("Collider")(value));
    ASSERT_EQ(component != nullptr, c.built) << c.json;
    if (!component)
      continue;
    auto* collider = static_cast<Collider*>(component.get());
    // Both shapes carry the same component name, which is what lets one lookup find either.
    EXPECT_EQ(collider->name, "Collider");
    EXPECT_EQ(collider->shape, c.shape) << c.json;
    EXPECT_EQ(collider->collisionGroup, c.group) << c.json;
    EXPECT_FALSE(collider->collided);
    EXPECT_TRUE(collider->contacts.empty());
    if (c.shape == Collider::Shape::Circle)
      EXPECT_EQ(static_cast<CircleCollider*>(collider)->radius, c.a);
    else
    {
      auto* box = static_cast<BoxCollider*>(collider);
      EXPECT_EQ(box->width, c.a);
      EXPECT_EQ(box->height, c.b);
      // Half the box's diagonal, worked out when it is built: a 3 x 4 box gives sqrt(2.25 + 4) =
      // 2.5.
      EXPECT_FLOAT_EQ(box->halfDiagonal, std::sqrt(c.a * c.a / 4.0f + c.b * c.b / 4.0f));
    }
  }
}

// Only a bad type stops the build. A bad radius or group is reported by field name and replaced by
// its default, so the collider still exists, with radius 0.
TEST(ColliderReader, WrongTypesAreReportedAndReadAsDefaults)
{
  Json::Value value;
  std::istringstream(R"({"type": "Circle", "radius": "big", "collisionGroup": 7})") >> value;
  CaptureStdout capture;
  std::unique_ptr<Component> component(ComponentRegistry::GetReader("Collider")(value));
  ASSERT_NE(component, nullptr);
  auto* circle = static_cast<CircleCollider*>(component.get());
  EXPECT_EQ(circle->radius, 0.0f);
  EXPECT_EQ(circle->collisionGroup, "Default Group");
  EXPECT_NE(capture.Text().find("Component Collider: \"radius\" is not a number"), std::string::npos);
  EXPECT_NE(capture.Text().find("Component Collider: \"collisionGroup\" is not a string"), std::string::npos);
}

// Asking for the base type returns the circle though it was added as a derived class, and the
// Physics component added before it is not mistaken for it.
TEST(ColliderComponent, LookupFindsEitherShapeByComponentName)
{
  Object object("o");
  object.AddComponent(new Physics(1.0f, MotionType::Dynamic));
  auto* circle = new CircleCollider("Player", 1.0f);
  object.AddComponent(circle);
  EXPECT_EQ(object.GetComponent<Collider>(), circle);
  EXPECT_EQ(object.GetComponent<Physics>()->name, "Physics");
}
