/*
 * Puts a bullet next to listening targets, or far from them, and runs frames by hand to check who
 * is damaged, which impact marks appear and whether the bullet is removed. A first frame finds the
 * contacts and a second acts on them, so the tests look at the state between or after the two.
 * Other cases take away the impact's archetype, the collider or the projectile to show what each
 * one contributes.
 */
#include "gameplay/GameplayFixture.h"

#include "enemies/DamageEvent.h"
#include "gameplay/Bullet.h"
#include "gameplay/Projectile.h"
#include "physics/Collider.h"

#include <cmath>
#include <map>
#include <vector>

namespace
{
// Kinematic targets: a static body registered before the bullet would meet it twice in one pass.
const char* const Target = R"({"Physics": {"mass": 1, "motionType": "Kinematic"},
  "Collider": {"type": "Box", "width": 1, "height": 1, "collisionGroup": "Default Group"}})";

class BulletTest : public GameplayFixture
{
protected:
  Object* Shot(float x, float y, bool armed = true)
  {
    CaptureStdout quiet;
    Object* shot = MakeObject(Objects(), x, y, 0.5f, "Bullet");
    if (armed)
      shot->AddComponent(new Projectile(4, glm::vec2(1.0f, 0.0f)));
    return shot;
  }

  // The listener stores a copy of each event under its target. A target that was never hit gets no
  // entry, so an empty map means that no damage was sent at all.
  Object* Struck(const std::string& name, float x, float y)
  {
    Object* target = Make(name, Target, x, y);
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

  std::map<Object*, std::vector<DamageEvent>> received;
};
}

TEST_F(BulletTest, ABulletTouchingTwoThingsDamagesEachAndLeavesAnImpactPerContactBeforeItGoes)
{
  Object* shot = Shot(0.0f, 0.0f);
  // The target is 1 wide, so at 0.6 its near face lies 0.1 from the bullet's centre; the one to
  // the south is placed likewise.
  Object* east = Struck("east", 0.6f, 0.0f);
  Object* south = Struck("south", 0.0f, -0.6f);
  QuietFrame(0.01f);
  ASSERT_TRUE(received.empty()) << "contacts are read in the frame after the pass that finds them";
  // Copied, because the next frame removes the bullet and its collider along with it.
  const std::vector<Contact> contacts = shot->GetComponent<Collider>()->contacts;
  ASSERT_EQ(contacts.size(), 2u);

  QuietFrame(0.01f);
  for (const Contact& contact : contacts)
  {
    ASSERT_EQ(received[contact.other].size(), 1u) << contact.other->name;
    const DamageEvent& hit = received[contact.other].front();
    EXPECT_EQ(hit.name, "EnemyDamaged");
    EXPECT_EQ(hit.damage, 4);
    EXPECT_EQ(hit.contact.other, shot) << "the receiver learns who hit it";
    EXPECT_EQ(hit.contact.normal, contact.normal);
    EXPECT_EQ(hit.contact.depth, contact.depth);
  }
  EXPECT_EQ(received.size(), 2u);
  EXPECT_TRUE(received.count(east) && received.count(south));

  // Each mark sits a quarter unit beyond the surface, back along the contact normal, turned to face it.
  const std::vector<Object*> impacts = Named("impact");
  ASSERT_EQ(impacts.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i)
  {
    // Paired by index, so the impacts are expected in the order of the contacts.
    const Contact& contact = contacts[i];
    const glm::vec3 at = impacts[i]->transform.position;
    // The shot was at the origin, so the offset is the whole position: a normal of (1, 0) and a
    // depth of 0.1 would put the mark at x = -0.35.
    EXPECT_NEAR(at.x, -contact.normal.x * (contact.depth + 0.25f), 1e-6f) << i;
    EXPECT_NEAR(at.y, -contact.normal.y * (contact.depth + 0.25f), 1e-6f) << i;
    EXPECT_EQ(at.z, 0.5f) << i;
    EXPECT_FLOAT_EQ(impacts[i]->transform.rotation, std::atan2(contact.normal.y, contact.normal.x)) << i;
  }
  // The archetype lists Bullet before DestroyOnContact: the damage went out, then the shot was removed.
  EXPECT_FALSE(Exists(shot));
}

TEST_F(BulletTest, ABulletThatTouchesNothingSendsNothingAndLeavesNoMark)
{
  Object* shot = Shot(5.0f, 5.0f);
  Struck("far", -5.0f, -5.0f);
  for (int frame = 0; frame < 3; ++frame)
    QuietFrame(0.01f);
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(Named("impact").empty());
  EXPECT_TRUE(Exists(shot));
}

TEST_F(BulletTest, ABulletWhoseImpactCanNotBeMadeStillDamages)
{
  Object* shot = Shot(0.0f, 0.0f);
  Object* east = Struck("east", 0.6f, 0.0f);
  QuietFrame(0.01f);
  // Cleared only after the first frame: the bullet is already built and its contacts found, so
  // just the making of the impact fails.
  ClearArchetypes();
  CaptureStdout output;
  // Called directly, since QuietFrame would capture the message itself.
  Frame(0.01f);
  EXPECT_NE(output.Text().find("Error - archetype: impactnot found"), std::string::npos);
  EXPECT_EQ(received[east].size(), 1u);
  EXPECT_FALSE(Exists(shot));
}

TEST_F(BulletTest, ABulletWithoutAColliderHitsNothing)
{
  // Built from the Bullet component alone and placed right on the target, so only the lack of a
  // collider can keep them from touching.
  Object* shot = Make("shot", R"({"Bullet": {}})", 0.6f, 0.0f);
  shot->AddComponent(new Projectile(4, glm::vec2(1.0f, 0.0f)));
  Struck("east", 0.6f, 0.0f);
  QuietFrame(0.01f);
  QuietFrame(0.01f);
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(Exists(shot));
}

TEST_F(BulletTest, ABulletWithoutAProjectileHitsWithoutDamage)
{
  // Unarmed, the shot is still removed on contact: that does not depend on the projectile, while
  // the damage and the impact do.
  Object* shot = Shot(0.0f, 0.0f, false);
  Struck("east", 0.6f, 0.0f);
  QuietFrame(0.01f);
  QuietFrame(0.01f);
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(Named("impact").empty());
  EXPECT_FALSE(Exists(shot));
}
