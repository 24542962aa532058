/*
 * Checks the boat's guns from the mouse and keys through to the shots. AimMountZero turns an angle
 * at mount 0 into a mouse position, LeftButton holds or frees the trigger, a frame lets the gunner
 * aim and fire, and Shots gathers the live projectiles. The trigger, the GameFlags and the energy
 * levels outlast a boat, so a loop with a new boat each round has to leave them as the next round
 * needs. Sound is followed in two ways: by the playing marks in the boat's SoundEmitter, or by
 * asking an AudioSystem that knows the event.
 */
#include "support/Occurrences.h"
#include "gameplay/GameplayFixture.h"

#include "audio/SoundEmitter.h"
#include "gameplay/BoatShoot.h"
#include "gameplay/Projectile.h"
#include "graphics/Line.h"
#include "physics/Collider.h"
#include "physics/Physics.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace
{
constexpr float Pi = 3.14159265f;
constexpr float Degree = Pi / 180.0f;
// A key as SDL numbers its scancodes, which is what Key takes.
constexpr int LeftCtrl = 224;
constexpr int A = 4;

// The collider can be swapped so that a test may change the size of the hull. The three weapon
// sounds have keys of their own, so the playing marks tell which weapon was heard.
std::string
GunBoat(const std::string& collider = R"({"type": "Box", "width": 2.6, "height": 1.1, "collisionGroup": "Player"})")
{
  return R"({"Physics": {"mass": 1, "motionType": "Kinematic"}, "Collider": )" + collider + R"(,
    "BoatShoot": {"shootSound": "event:/SFX/MachineGun"},
    "SoundEmitter": {"Sounds": [["MachineGun", "event:/Test/machineGun"], ["FlameThrower", "event:/Test/flame"],
                                ["RailGun", "event:/Test/railGun"]]}})";
}

class GunnerTest : public GameplayFixture
{
protected:
  // The rotation is set after Make, when the swivels already exist; as children of the boat they
  // turn with it.
  Object* Boat(float x = 0.0f, float y = 0.0f, float rotation = 0.0f, const std::string& json = GunBoat())
  {
    Object* boat = Make("Player", json, x, y);
    boat->transform.SetRotation(rotation);
    return boat;
  }

  static BoatShoot& Gunner(Object* boat) { return *boat->GetComponent<BoatShoot>(); }

  static glm::vec3 Pivot(Object* boat, int mount) { return Gunner(boat).swivels[mount]->transform.WorldPosition(); }

  // Puts the mouse at a distance from mount 0's swivel, turned from the mount's base direction (which
  // faces the boat's left side) by an angle; returns where the mouse landed.
  glm::vec2 AimMountZero(Object* boat, float offset, float distance)
  {
    const glm::vec3 pivot = Pivot(boat, 0);
    // For a boat turned by 0.7 and an offset of 40 degrees (0.698) this is 1.571 + 0.7 + 0.698 =
    // 2.969.
    const float angle = Pi / 2.0f + boat->transform.rotation + offset;
    return MouseAt(pivot.x + distance * std::cos(angle), pivot.y + distance * std::sin(angle));
  }

  // A shot is known by its Projectile and not by its name, so one made from any archetype counts.
  // Destroyed objects can stay in the list until a later frame, which is why alive is checked.
  std::vector<Object*> Shots()
  {
    std::vector<Object*> shots;
    for (Object* object : Objects().Objects())
      if (object->alive && object->GetComponent<Projectile>())
        shots.push_back(object);
    return shots;
  }

  // Walks the list that Shots returns and not the manager's own, so destroying a shot does not
  // disturb the loop.
  void ClearShots()
  {
    for (Object* shot : Shots())
      Objects().Destroy(shot);
  }

  void QuietFrame(float dt)
  {
    CaptureStdout quiet;
    Frame(dt);
  }
};

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, float tolerance, const std::string& label)
{
  EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
}
}

TEST_F(GunnerTest, FourSwivelsSitOnTheHullEachCarryingAHalfSizeMachineGun)
{
  Object* boat = Boat(10.0f, 5.0f, Pi / 2.0f);
  BoatShoot& gunner = Gunner(boat);
  ASSERT_EQ(gunner.swivels.size(), 4u);
  ASSERT_EQ(gunner.guns.size(), 4u);
  // Mount (x, y) of the boat's frame, turned a quarter with the boat.
  const glm::vec2 mounts[4] = {{0.175f, 0.3f}, {-0.75f, 0.4f}, {0.175f, -0.3f}, {-0.75f, -0.4f}};
  const float facing[4] = {Pi / 2.0f, Pi / 2.0f, -Pi / 2.0f, -Pi / 2.0f};
  for (int i = 0; i < 4; ++i)
  {
    Object* swivel = gunner.swivels[i];
    EXPECT_EQ(swivel->name, "swivel");
    EXPECT_EQ(swivel->parent, boat);
    const glm::vec3 at = swivel->transform.WorldPosition();
    // A quarter turn takes the mount (x, y) to (-y, x): mount 0 at (0.175, 0.3) comes to (10 -
    // 0.3, 5 + 0.175) = (9.7, 5.175).
    EXPECT_NEAR(at.x, 10.0f - mounts[i].y, 1e-5f) << i;
    EXPECT_NEAR(at.y, 5.0f + mounts[i].x, 1e-5f) << i;
    EXPECT_NEAR(at.z, 0.1f, 1e-6f) << i;
    // Relative to the boat, so it stays at plus or minus a quarter turn although the boat itself
    // is turned.
    EXPECT_FLOAT_EQ(swivel->transform.rotation, facing[i]) << i;
    Object* gun = gunner.guns[i];
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->name, "machineGun");
    EXPECT_EQ(gun->parent, swivel);
    EXPECT_EQ(gun->transform.position, glm::vec3(0.15f, 0.0f, 0.1f));
    EXPECT_EQ(gun->transform.scale, glm::vec3(0.25f, 0.25f, 0.0f));
    EXPECT_EQ(gunner.weapons[i].fireRate, 6.0f);
    EXPECT_EQ(gunner.weapons[i].damage, 1);
    EXPECT_EQ(gunner.weapons[i].projectile, "Bullet");
  }
  EXPECT_EQ(gunner.weapons.size(), 4u);
  ASSERT_NE(gunner.reticule, nullptr);
  ASSERT_NE(gunner.cursor, nullptr);
  EXPECT_EQ(gunner.reticule->name, "Reticule");
  EXPECT_EQ(gunner.cursor->name, "Cursor");
  for (Object* arcLine : gunner.arcLines)
  {
    ASSERT_NE(arcLine, nullptr);
    ASSERT_NE(arcLine->GetComponent<Line>(), nullptr);
    EXPECT_EQ(arcLine->GetComponent<Line>()->thickness, 0.05f);
  }

  // A second start builds nothing more.
  const std::size_t objects = Objects().Objects().size();
  {
    CaptureStdout quiet;
    gunner.Initialize();
  }
  EXPECT_EQ(Objects().Objects().size(), objects);
  EXPECT_EQ(gunner.swivels.size(), 4u);
  EXPECT_EQ(gunner.weapons.size(), 4u);
}

TEST_F(GunnerTest, KeypadKeysSelectTheirMounts)
{
  Object* boat = Boat();
  struct Case
  {
    int scancode;
    int mount;
  };
  // Keypad 1, 3, 6 and 4, which lie around the keypad as the mounts lie around a boat heading up:
  // 4 and 1 for the left side, front and rear, 6 and 3 for the right. Mount 0 comes last, when
  // another is selected, so that its key has something to change.
  for (const Case& key : {Case{89, 1}, Case{91, 3}, Case{94, 2}, Case{92, 0}})
  {
    Key(key.scancode, true);
    CaptureStdout output;
    // The key stays down for both frames, so a gunner that acted on a held key and not on the
    // press would print the mount twice.
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_EQ(Gunner(boat).selectedMount, key.mount) << key.scancode;
    EXPECT_EQ(output.Text(), std::to_string(key.mount) + "\n") << "one report per press";
    Key(key.scancode, false);
  }
}

TEST_F(GunnerTest, TheSelectedMountTurnsWithinItsArcAndTheReticuleShowsWhereItAims)
{
  struct Case
  {
    float boatRotation;
    float offset;   // degrees from the mount's base direction, positive to its left
    float distance; // from the swivel
    float turn;     // degrees the swivel turns from its base direction
    float reach;    // the reticule's distance from the swivel; 0: at the mouse
  };
  // Beyond the arc the reticule lies where the mouse falls on the line of the arc's edge. At 100
  // degrees and 20 units the mouse is 77.5 degrees off the edge, and 20 cos 77.5° = 4.3288. At 120
  // degrees it is 97.5 off, the cosine is negative and the minimum of two units holds. At 170
  // degrees the swivel turns just 180 - 170 = 10 degrees, which is inside the arc.
  const Case cases[] = {
    {0.0f, 0.0f, 1.2f, 0.0f, 2.0f},   // close ahead: held two units out
    {0.0f, 10.0f, 5.0f, 10.0f, 0.0f}, // inside the arc: on the mouse
    {0.0f, -10.0f, 5.0f, -10.0f, 0.0f},
    {0.0f, 40.0f, 5.0f, 22.5f, 4.7686f},   // beyond the arc: on its edge at dist cos 17.5°
    {0.0f, -40.0f, 5.0f, -22.5f, 4.7686f}, // the same to the right
    {0.7f, 40.0f, 5.0f, 22.5f, 4.7686f},   // the arc turns with the boat
    {0.0f, 40.0f, 1.5f, 22.5f, 2.0f},      // never closer than two units
    {0.0f, 100.0f, 20.0f, 22.5f, 4.3288f}, // far round but still ahead of the edge
    {0.0f, 120.0f, 5.0f, 22.5f, 2.0f},     // behind the edge: two units
    {0.0f, 170.0f, 5.0f, 10.0f, 2.0f},     // behind the mount: turns back towards the mouse's side
    {0.0f, -170.0f, 5.0f, -10.0f, 2.0f},
  };
  for (const Case& aim : cases)
  {
    const std::string label = std::to_string(aim.boatRotation) + " " + std::to_string(aim.offset);
    // Away from the origin, so that mixing up world and boat coordinates would show.
    Object* boat = Boat(1.0f, -1.0f, aim.boatRotation);
    BoatShoot& gunner = Gunner(boat);
    const glm::vec3 pivot = Pivot(boat, 0);
    // The landing point is kept and compared with, since it can differ from the point asked for by
    // the rounding to a window point.
    const glm::vec2 mouse = AimMountZero(boat, aim.offset * Degree, aim.distance);
    Frame(0.01f);
    const float rotation = gunner.swivels[0]->transform.rotation;
    // The mouse lands on the nearest whole window point, up to half a point's diagonal off the aim asked
    // for: at this distance, that many radians.
    const float slack = 0.71f * WorldPerPoint() / aim.distance;
    EXPECT_NEAR(rotation, Pi / 2.0f + aim.turn * Degree, slack) << label;
    const glm::vec3 cursor = gunner.cursor->transform.position;
    EXPECT_EQ(cursor, glm::vec3(mouse, 1.0f)) << label;
    const glm::vec3 reticule = gunner.reticule->transform.position;
    // The three branches follow the three rules for the reticule: on the mouse itself, pushed out
    // along the line to a mouse that is too close, or on the swivel's own direction when the mouse
    // is outside the arc.
    if (aim.reach == 0.0f)
    {
      EXPECT_EQ(reticule, glm::vec3(mouse, 1.0f)) << label;
    }
    else if (std::fabs(aim.offset) < 22.5f)
    {
      // Along the line to the mouse, in the swivel's plane.
      const glm::vec2 toMouse = glm::normalize(mouse - glm::vec2(pivot));
      ExpectNear(glm::vec2(reticule), glm::vec2(pivot) + aim.reach * toMouse, 1e-4f, label);
      EXPECT_FLOAT_EQ(reticule.z, pivot.z) << label;
    }
    else
    {
      // Along the swivel's new direction, drawn above the swivel.
      const float world = rotation + aim.boatRotation;
      // The looser tolerance takes in the mouse's rounding, which shifts the reach along the edge.
      // The swivel's rotation is relative to the boat, so the boat's is added to get a direction
      // in the world.
      ExpectNear(glm::vec2(reticule), glm::vec2(pivot) + aim.reach * glm::vec2(std::cos(world), std::sin(world)), 0.03f,
                 label);
      EXPECT_FLOAT_EQ(reticule.z, pivot.z + 1.0f) << label;
    }
    // Removed before the next round, so that two gunners do not follow the same mouse.
    Objects().Destroy(boat);
  }
}

TEST_F(GunnerTest, ArcLinesMarkTheSelectedMountsArcEdgesTenUnitsOut)
{
  Object* boat = Boat(2.0f, 3.0f, 0.7f);
  Key(94, true); // mount 2, facing the boat's right side
  // This puts the mouse on the boat's left, behind mount 2. The edges of the arc must not depend
  // on where the mouse is.
  AimMountZero(boat, 0.0f, 3.0f);
  QuietFrame(0.01f);
  const glm::vec3 pivot = Pivot(boat, 2);
  const float base = -Pi / 2.0f + 0.7f;
  // An eighth of π is the 22.5 degrees of the arc to one side. The base is about -0.871 here,
  // which puts the edges at -0.478 and -1.264, the left one first.
  const float edges[2] = {base + Pi / 8.0f, base - Pi / 8.0f};
  for (int i = 0; i < 2; ++i)
  {
    const Line& line = *Gunner(boat).arcLines[i]->GetComponent<Line>();
    EXPECT_EQ(line.start, pivot) << i;
    EXPECT_NEAR(line.end.x, pivot.x + 10.0f * std::cos(edges[i]), 1e-4f) << i;
    EXPECT_NEAR(line.end.y, pivot.y + 10.0f * std::sin(edges[i]), 1e-4f) << i;
    EXPECT_EQ(line.end.z, pivot.z) << i;
  }
}

TEST_F(GunnerTest, AShotLeavesAheadOfTheMuzzleAlongTheAimWithTheBoatsVelocity)
{
  struct Case
  {
    std::string projectile;
    std::string sound;
    float speed;
    float depth; // above (+) or below (-) the gun
  };
  for (const Case& weapon : {Case{"Bullet", "MachineGun", 30.0f, 0.1f}, Case{"energyBullet", "RailGun", 30.0f, 0.1f},
                             Case{"flame", "FlameThrower", 10.0f, -0.1f}})
  {
    Object* boat = Boat(-1.0f, 2.0f);
    boat->GetComponent<Physics>()->velocity = glm::vec2(2.0f, 1.0f);
    BoatShoot& gunner = Gunner(boat);
    {
      CaptureStdout quiet;
      // The model stays the machine gun for all three, so the sound expected below follows the
      // projectile and not the gun that is shown.
      gunner.SetWeapon(0, "machineGun", WeaponRecord{6.0f, 1, weapon.projectile});
    }
    const glm::vec3 pivot = Pivot(boat, 0);
    AimMountZero(boat, 40.0f * Degree, 5.0f); // beyond the arc: the aim is the arc's left edge
    LeftButton(true);
    // One millisecond is enough to fire, and a shot at 30 units a second then moves no more than
    // 0.03, so what is read is close to the state at the muzzle.
    QuietFrame(0.001f);
    LeftButton(false);

    const float aim = Pi / 2.0f + Pi / 8.0f;
    // At 112.5 degrees this is about (-0.383, 0.924). A bullet at 30 with the boat's (2, 1) added
    // should fly at about (-9.48, 28.72).
    const glm::vec2 direction(std::cos(aim), std::sin(aim));
    const std::vector<Object*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u) << weapon.projectile;
    Object* shot = shots.front();
    EXPECT_EQ(shot->name, weapon.projectile);
    // The shot's own physics has run once in this frame of a millisecond.
    ExpectNear(shot->GetComponent<Physics>()->velocity, weapon.speed * direction + glm::vec2(2.0f, 1.0f), 0.05f,
               weapon.projectile);
    EXPECT_NEAR(shot->transform.rotation, aim, 1e-5f) << weapon.projectile;
    ExpectNear(shot->GetComponent<Projectile>()->direction, direction, 1e-6f, weapon.projectile);
    // The gun sits 0.15 out along the swivel and a tenth above it; the shot one unit beyond. The flash rides
    // with the boat, on by its velocity over the millisecond.
    const std::vector<Object*> flashes = Named("muzzleFlash");
    ASSERT_EQ(flashes.size(), 1u);
    const glm::vec3 flash = flashes.front()->transform.position;
    ExpectNear(glm::vec2(flash), glm::vec2(pivot) + 1.15f * direction + 0.001f * glm::vec2(2.0f, 1.0f), 1e-4f,
               weapon.projectile);
    EXPECT_NEAR(flash.z, pivot.z + 0.1f + weapon.depth, 1e-5f) << weapon.projectile;
    SoundEmitter& sounds = *boat->GetComponent<SoundEmitter>();
    for (const char* key : {"MachineGun", "RailGun", "FlameThrower"})
    {
      EXPECT_EQ(sounds.sounds[key].playing, key == weapon.sound) << weapon.projectile << " " << key;
      sounds.sounds[key].playing = false;
    }
    ClearShots();
    Objects().Destroy(flashes.front());
    Objects().Destroy(boat);
    GameFlags::flameSoundPlaying = false;
  }
}

TEST_F(GunnerTest, TheFirstShotLeavesAtOnceAndTheNextNoSoonerThanASixthOfASecond)
{
  // None of these steps divides a sixth of a second, so rounding can not tip the expected frame:
  // 0.05 s gives 3.33 and so 4 frames, 0.04 s gives 4.17 and so 5, and 0.1 s gives 1.67 and so 2.
  for (const float dt : {0.05f, 0.04f, 0.1f})
  {
    Object* boat = Boat();
    AimMountZero(boat, 0.0f, 4.0f);
    LeftButton(true);
    QuietFrame(dt);
    EXPECT_EQ(Shots().size(), 1u) << dt;
    int frame = 1;
    // The limit of 100 frames ends the loop when no second shot comes, and the check below then
    // fails instead of the test hanging.
    while (Shots().size() < 2 && frame < 100)
    {
      QuietFrame(dt);
      ++frame;
    }
    // The second shot leaves in the first frame that starts at least 1/6 s after the first.
    const int expected = static_cast<int>(std::ceil(1.0f / 6.0f / dt));
    EXPECT_EQ(frame - 1, expected) << dt;
    LeftButton(false);
    ClearShots();
    Objects().Destroy(boat);
  }
}

TEST_F(GunnerTest, WeaponsEnergyRaisesTheDamageOfEachShot)
{
  struct Case
  {
    std::int32_t energy;
    std::int32_t damage;
    std::int32_t dealt;
  };
  // These figures fit the damage times (1 + energy / 4), cut to a whole number: 5 × 1.5 = 7.5
  // deals 7, 1 × 1.25 deals 1, and 3 × 2 deals 6. With no energy the weapon keeps its own damage.
  for (const Case& shot : {Case{2, 5, 7}, Case{1, 1, 1}, Case{0, 3, 3}, Case{4, 3, 6}})
  {
    // The weapons' energy is the last of the four levels; the others stay the same in all cases.
    EnergyDistribution::energyLevels = {1, 1, 0, shot.energy};
    Object* boat = Boat();
    {
      CaptureStdout quiet;
      Gunner(boat).SetWeapon(0, "machineGun", WeaponRecord{6.0f, shot.damage, "Bullet"});
    }
    LeftButton(true);
    QuietFrame(0.01f);
    LeftButton(false);
    const std::vector<Object*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.front()->GetComponent<Projectile>()->damage, shot.dealt) << shot.energy << " " << shot.damage;
    ClearShots();
    Objects().Destroy(boat);
  }
}

TEST_F(GunnerTest, AProjectileThatCanNotBeMadeLeavesTheCooldownSpentSoEveryFrameTriesAgain)
{
  Object* boat = Boat();
  {
    CaptureStdout quiet;
    Gunner(boat).SetWeapon(0, "railGun", WeaponRecord{2.0f, 4, "noSuchShot"});
  }
  LeftButton(true);
  CaptureStdout output;
  for (int frame = 0; frame < 3; ++frame)
    Frame(0.01f);
  EXPECT_EQ(Occurrences(output.Text(), "Error - archetype: noSuchShotnot found\n"), 3u);
  // The flash, like the sound, comes with each attempt and does not wait for a projectile to be
  // made.
  EXPECT_EQ(Named("muzzleFlash").size(), 3u);
  EXPECT_TRUE(Shots().empty());
  // With no shot made, nothing sets the cooldown back to its full wait, so it falls by 0.01 in
  // each of the three frames and the gun stays ready.
  EXPECT_NEAR(Gunner(boat).cooldown, -0.03f, 1e-6f);
  EXPECT_TRUE(boat->GetComponent<SoundEmitter>()->sounds["RailGun"].playing);
}

// The archetype "impact" stands for a projectile without physics: there is no velocity to set, but
// the Projectile must still be added and the object turned to the aim.
TEST_F(GunnerTest, AProjectileWithoutABodyStillCarriesItsDamageAndFacesTheAim)
{
  Object* boat = Boat();
  {
    CaptureStdout quiet;
    Gunner(boat).SetWeapon(0, "machineGun", WeaponRecord{6.0f, 2, "impact"});
  }
  AimMountZero(boat, 40.0f * Degree, 5.0f);
  LeftButton(true);
  QuietFrame(0.01f);
  const std::vector<Object*> shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots.front()->GetComponent<Projectile>()->damage, 2);
  EXPECT_NEAR(shots.front()->transform.rotation, Pi / 2.0f + Pi / 8.0f, 1e-5f);
}

// No bank is started here, so the marks and the flag are all there is to follow. They must be set
// and cleared whether or not a sound can be heard.
TEST_F(GunnerTest, WithoutSoundTheFlameLoopIsStillMarkedAndClearedOnRelease)
{
  Object* boat = Boat();
  {
    CaptureStdout quiet;
    Gunner(boat).SetWeapon(0, "flamethrower", WeaponRecord{6.0f, 1, "flame"});
  }
  SoundEmitter& sounds = *boat->GetComponent<SoundEmitter>();
  LeftButton(true);
  QuietFrame(0.01f);
  EXPECT_TRUE(sounds.sounds["FlameThrower"].playing);
  LeftButton(false);
  QuietFrame(0.01f);
  EXPECT_FALSE(sounds.sounds["FlameThrower"].playing);
  EXPECT_FALSE(GameFlags::flameSoundPlaying);
}

TEST_F(GunnerTest, SetWeaponPutsTheNamedGunUnderTheSwivelAndIgnoresMountsPastTheLast)
{
  Object* boat = Boat();
  BoatShoot& gunner = Gunner(boat);
  Object* oldGun = gunner.guns[2];
  const WeaponRecord rail{0.5f, 9, "energyBullet"};
  {
    CaptureStdout quiet;
    gunner.SetWeapon(2, "railGun", rail);
  }
  Object* newGun = gunner.guns[2];
  // No frame has run since the swap, so the old gun is marked as gone but still in memory. That
  // lets its alive mark be read, and the new gun can not have been given the same address.
  ASSERT_NE(newGun, oldGun);
  EXPECT_FALSE(oldGun->alive);
  EXPECT_EQ(newGun->name, "railGun");
  EXPECT_EQ(newGun->parent, gunner.swivels[2]);
  EXPECT_EQ(newGun->transform.position, glm::vec3(0.15f, 0.0f, 0.1f));
  EXPECT_EQ(newGun->transform.scale, glm::vec3(0.25f, 0.25f, 0.0f));
  EXPECT_EQ(gunner.weapons[2].fireRate, 0.5f);
  EXPECT_EQ(gunner.weapons[2].damage, 9);
  EXPECT_EQ(gunner.weapons[2].projectile, "energyBullet");

  // Past the last mount, or before the first: nothing is made and nothing changes.
  const std::vector<Object*> guns = gunner.guns;
  const std::size_t objects = Objects().Objects().size();
  {
    CaptureStdout quiet;
    gunner.SetWeapon(4, "flamethrower", WeaponRecord{10.0f, 1, "flame"});
    gunner.SetWeapon(-1, "flamethrower", WeaponRecord{10.0f, 1, "flame"});
  }
  EXPECT_EQ(gunner.guns, guns);
  EXPECT_EQ(Objects().Objects().size(), objects);
  EXPECT_EQ(gunner.weapons.size(), 4u);
  for (int i : {0, 1, 3})
    EXPECT_EQ(gunner.weapons[i].projectile, "Bullet") << i;
  EXPECT_EQ(gunner.weapons[2].projectile, "energyBullet");

  // A model that can not be made keeps the old one on the swivel; the mount still takes the weapon.
  CaptureStdout output;
  gunner.SetWeapon(1, "harpoon", WeaponRecord{1.0f, 2, "flame"});
  EXPECT_NE(output.Text().find("Error - archetype: harpoonnot found"), std::string::npos);
  EXPECT_TRUE(gunner.guns[1]->alive);
  EXPECT_EQ(gunner.guns[1], guns[1]);
  EXPECT_EQ(gunner.weapons[1].projectile, "flame");
}

TEST_F(GunnerTest, ReleasingTheTriggerStopsTheFlameSoundAndTheNextPullStartsItOnce)
{
  // The flame's event is missing from this bank, so each start of it is reported and can be counted.
  StartSound(R"({"events": {"event:/Test/machineGun": {"bus": "bus:/SFX", "layers": [{"file": "both.wav"}]}}})");
  Object* boat = Boat();
  {
    CaptureStdout quiet;
    Gunner(boat).SetWeapon(0, "flamethrower", WeaponRecord{6.0f, 1, "flame"});
  }
  const std::string started = "unknown event \"event:/Test/flame\"";
  SoundEmitter& sounds = *boat->GetComponent<SoundEmitter>();
  CaptureStdout output;
  LeftButton(true);
  for (int frame = 0; frame < 5; ++frame)
    Frame(0.1f);
  // Two frames of 0.1 s have to pass before the sixth of a second between shots is over, so the
  // five frames fire in the first, third and fifth. The three shots share one start of the loop.
  EXPECT_EQ(Occurrences(output.Text(), "Making object from archetype: flame\n"), 3u);
  EXPECT_EQ(Occurrences(output.Text(), started), 1u);
  EXPECT_TRUE(GameFlags::flameSoundPlaying);
  LeftButton(false);
  Frame(0.1f);
  EXPECT_FALSE(GameFlags::flameSoundPlaying);
  EXPECT_FALSE(sounds.sounds["FlameThrower"].playing);
  LeftButton(true);
  for (int frame = 0; frame < 3; ++frame)
    Frame(0.1f);
  // The capture has run since the first pull, so this is one start for each of the two pulls.
  EXPECT_EQ(Occurrences(output.Text(), started), 2u);
}

// Unlike the marks in the SoundEmitter, IsEventPlaying asks the audio system itself, so the loop
// must really have started and stopped. Update is called before each question, so that what the
// frame asked for can take effect.
TEST_F(GunnerTest, TheFlamesLoopPlaysWhileTheTriggerIsHeld)
{
  AudioSystem& sound = StartSound(
    R"({"events": {"event:/Test/flame": {"bus": "bus:/SFX", "layers": [{"file": "both.wav", "loop": true}]}}})");
  Object* boat = Boat();
  {
    CaptureStdout quiet;
    Gunner(boat).SetWeapon(0, "flamethrower", WeaponRecord{6.0f, 1, "flame"});
  }
  LeftButton(true);
  QuietFrame(0.1f);
  sound.Update();
  EXPECT_TRUE(sound.IsEventPlaying("event:/Test/flame"));
  LeftButton(false);
  QuietFrame(0.1f);
  sound.Update();
  EXPECT_FALSE(sound.IsEventPlaying("event:/Test/flame"));
}

// The roar is the flamethrower's. It stopped only as the trigger was let go, so a gunner turning to a machine
// gun's mount with the trigger held (as auto-fire holds it for good) heard it over the bullets.
TEST_F(GunnerTest, TheFlamesLoopStopsAsTheGunnerTurnsToAnotherWeaponWithTheTriggerHeld)
{
  AudioSystem& sound = StartSound(
    R"({"events": {"event:/Test/flame": {"bus": "bus:/SFX", "layers": [{"file": "both.wav", "loop": true}]}}})");
  // The turn is a function because the two ways of leaving the flamethrower have little in common:
  // one selects another mount, the other changes the weapon of the selected one. The loop must
  // stop in both.
  struct Case
  {
    const char* name;
    std::function<void(Object*)> turn;
  };
  const Case cases[] = {
    {"the rear port mount chosen", [this](Object*) { Key(SDL_SCANCODE_KP_1, true); }},
    {"a machine gun put on the flame's mount",
     [](Object* boat) { Gunner(boat).SetWeapon(0, "machineGun", WeaponRecord{6.0f, 1, "Bullet"}); }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Object* boat = Boat();
    {
      CaptureStdout quiet;
      Gunner(boat).SetWeapon(0, "flamethrower", WeaponRecord{6.0f, 1, "flame"});
    }
    AimMountZero(boat, 0.0f, 4.0f);
    LeftButton(true);
    QuietFrame(0.1f);
    sound.Update();
    ASSERT_TRUE(sound.IsEventPlaying("event:/Test/flame"));
    {
      CaptureStdout quiet;
      c.turn(boat);
    }
    // Clears the flames away, so that what is found afterwards was fired after the change.
    ClearShots();
    // Two frames, because the flame fired just before may still hold up the next shot: one frame
    // of 0.1 s is less than a sixth of a second, and two are more.
    QuietFrame(0.1f);
    QuietFrame(0.1f);
    sound.Update();
    EXPECT_FALSE(sound.IsEventPlaying("event:/Test/flame"));
    const std::vector<Object*> shots = Shots();
    EXPECT_TRUE(std::any_of(shots.begin(), shots.end(), [](Object* shot) { return shot->name == "Bullet"; }))
      << "the machine gun fires";
    LeftButton(false);
    Key(SDL_SCANCODE_KP_1, false);
    ClearShots();
    Objects().Destroy(boat);
    // Run with the trigger free, this frame removes the boat before the next round makes another,
    // and lets the gunner see the next press as a new one.
    QuietFrame(0.1f);
  }
}

TEST_F(GunnerTest, ABoatSunkWithItsFlamethrowerFiringLeavesTheNextBoatsFlamethrowerItsSound)
{
  AudioSystem& sound = StartSound(
    R"({"events": {"event:/Test/flame": {"bus": "bus:/SFX", "layers": [{"file": "both.wav", "loop": true}]}}})");
  // Auto-fire holds the trigger through a restart (a held mouse button fires only from a press the new
  // boat sees begin).
  GameFlags::autoFire = true;
  // The second boat is the point of the test: nothing that the first leaves in the shared flags
  // may keep the loop from starting again.
  for (int boatNumber = 0; boatNumber < 2; ++boatNumber)
  {
    Object* boat = Boat();
    {
      CaptureStdout quiet;
      Gunner(boat).SetWeapon(0, "flamethrower", WeaponRecord{6.0f, 1, "flame"});
    }
    QuietFrame(0.1f);
    sound.Update();
    EXPECT_TRUE(sound.IsEventPlaying("event:/Test/flame")) << "boat " << boatNumber;
    // Sunk with the trigger still held.
    Objects().Destroy(boat);
    // The boat leaves the space in this frame without its trigger ever being let go, so its
    // removal has to stop the loop.
    QuietFrame(0.1f);
    sound.Update();
    EXPECT_FALSE(sound.IsEventPlaying("event:/Test/flame")) << "boat " << boatNumber;
  }
}

TEST_F(GunnerTest, HoldingLeftCtrlAndAFlipsAutoFireOnceWhichShootsAndPicksMountsOnItsOwn)
{
  // A fixed seed makes the random choice of mounts the same in each run.
  std::srand(5);
  Object* boat = Boat();
  Key(LeftCtrl, true);
  Key(A, true);
  // Held for four frames on purpose: if each one flipped the flag, an even number of flips would
  // leave auto-fire off.
  for (int frame = 0; frame < 4; ++frame)
    QuietFrame(0.125f);
  EXPECT_TRUE(GameFlags::autoFire);
  Key(LeftCtrl, false);
  Key(A, false);
  EXPECT_FALSE(Shots().empty()) << "auto-fire shoots without the mouse button";

  std::vector<int> mounts;
  // Fifteen seconds in all, time for about 24 choices. The step of 0.125 is exact in binary, so
  // the gathered time does not drift and 0.625 s is the first sum above a half.
  for (int frame = 0; frame < 120; ++frame)
  {
    QuietFrame(0.125f);
    mounts.push_back(Gunner(boat).selectedMount);
  }
  // A new mount at random whenever more than half a second has gathered: every fifth frame here.
  std::vector<std::size_t> changes;
  for (std::size_t i = 1; i < mounts.size(); ++i)
    if (mounts[i] != mounts[i - 1])
      changes.push_back(i);
  ASSERT_GE(changes.size(), 3u);
  // A random choice can fall on the mount already selected and then shows no change, so the gaps
  // are multiples of five frames and not always five.
  for (std::size_t i = 1; i < changes.size(); ++i)
    EXPECT_EQ((changes[i] - changes[i - 1]) % 5, 0u) << changes[i];
  EXPECT_GE(std::set<int>(mounts.begin(), mounts.end()).size(), 3u);

  // The keys were let go in between, so this is a new press, and it flips the flag back.
  Key(LeftCtrl, true);
  Key(A, true);
  QuietFrame(0.125f);
  EXPECT_FALSE(GameFlags::autoFire);
}

// Two boats overlap so that the first one's end can be watched while the other still needs the
// cursor hidden. SDL_QUERY just reads the state and does not alter it.
TEST_F(GunnerTest, TheSystemCursorIsHiddenWhileAnyGunnerLives)
{
  Object* first = Boat();
  Object* second = Boat(5.0f, 0.0f);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  Objects().Destroy(first);
  QuietFrame(0.01f);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  Objects().Destroy(second);
  QuietFrame(0.01f);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(GunnerTest, ShotsPassThroughTheBoatThatFiresThem)
{
  for (const std::string projectile : {"Bullet", "energyBullet", "flame"})
  {
    // A hull wide enough that every shot starts inside it.
    Object* boat =
      Boat(0.0f, 0.0f, 0.0f, GunBoat(R"({"type": "Box", "width": 8, "height": 8, "collisionGroup": "Player"})"));
    {
      CaptureStdout quiet;
      // At 20 shots a second the next shot is due about five frames of 0.01 s after the first, so
      // the eight frames below bring two. A bullet starts about 1.45 from the hull's middle and
      // flies at most 2.4 in that time, which keeps it inside the hull's half width of 4.
      Gunner(boat).SetWeapon(0, "machineGun", WeaponRecord{20.0f, 1, projectile});
    }
    AimMountZero(boat, 0.0f, 3.0f);
    LeftButton(true);
    for (int frame = 0; frame < 8; ++frame)
    {
      QuietFrame(0.01f);
      // Both sides are checked, the hull here in each frame and the shots after the loop, and no
      // impact may have been made either.
      EXPECT_FALSE(boat->GetComponent<Collider>()->collided) << projectile << " " << frame;
    }
    LeftButton(false);
    EXPECT_EQ(Shots().size(), 2u) << projectile;
    for (Object* shot : Shots())
      EXPECT_FALSE(shot->GetComponent<Collider>()->collided) << projectile;
    EXPECT_TRUE(Named("impact").empty()) << projectile;
    ClearShots();
    Objects().Destroy(boat);
    GameFlags::flameSoundPlaying = false;
  }
}

// This boat has no Physics, Collider or SoundEmitter. The shot must do without a velocity to add
// and the gunner without a sound to mark, and the speed is then the bullet's own 30.
TEST_F(GunnerTest, AGunnerWithoutSoundsOrHullStillFires)
{
  Object* boat = Make("Player", R"({"BoatShoot": {}})");
  AimMountZero(boat, 40.0f * Degree, 5.0f);
  LeftButton(true);
  QuietFrame(0.001f);
  const std::vector<Object*> shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  const float aim = Pi / 2.0f + Pi / 8.0f;
  ExpectNear(shots.front()->GetComponent<Physics>()->velocity, 30.0f * glm::vec2(std::cos(aim), std::sin(aim)), 0.05f,
             "no hull velocity to carry");
  LeftButton(false);
  // The frame after the release goes through the stopping of the flame's sound, which must also
  // work for a boat with no SoundEmitter.
  QuietFrame(0.001f);
  EXPECT_FALSE(GameFlags::flameSoundPlaying);
}

TEST_F(GunnerTest, ReleasingTheTriggerLeavesASoundListWithoutTheFlameAsItIs)
{
  Object* boat =
    Make("Player", R"({"BoatShoot": {}, "SoundEmitter": {"Sounds": [["MachineGun", "event:/Test/gun"]]}})");
  SoundEmitter& sounds = *boat->GetComponent<SoundEmitter>();
  LeftButton(true);
  QuietFrame(0.01f);
  LeftButton(false);
  QuietFrame(0.01f);
  // Looking the flame up by index would add an empty entry for it, so the release has to search
  // without inserting.
  ASSERT_EQ(sounds.sounds.size(), 1u);
  // Letting go stops the flame's loop and no other sound: the machine gun's mark stays as the shot
  // left it.
  EXPECT_TRUE(sounds.sounds.begin()->second.playing);
}

TEST_F(GunnerTest, AGunnerWhoseModelsAreMissingAimsAndShootsNothingWithoutFailing)
{
  // Cleared before the boat is made, so that its gunner finds no model for guns, reticule, cursor
  // or lines.
  ClearArchetypes();
  CaptureStdout output;
  Object* boat = Make("Player", GunBoat());
  BoatShoot& gunner = Gunner(boat);
  EXPECT_EQ(gunner.reticule, nullptr);
  EXPECT_EQ(gunner.guns[0], nullptr);
  AimMountZero(boat, 40.0f * Degree, 5.0f);
  LeftButton(true);
  Frame(0.01f);
  EXPECT_TRUE(Named("muzzleFlash").empty());
  // The swivels exist without any archetype, so aiming still turns them to the edge of the arc,
  // even with no gun on them.
  EXPECT_NEAR(gunner.swivels[0]->transform.rotation, Pi / 2.0f + Pi / 8.0f, 0.006f);
}

TEST_F(GunnerTest, AimingStraightAlongOrAgainstAMountNeverGivesANaN)
{
  Object* boat = Boat();
  LeftButton(true);
  // Mouse and mount lined up at many headings: the cosine of the aim angle rounds to either side of +-1.
  for (int step = 0; step < 720; ++step)
  {
    // Half a degree a step, so 720 steps make one full turn. Even steps put the mouse straight
    // ahead of the mount and odd ones straight behind it, at distances from 3 to 9 units.
    boat->transform.SetRotation(static_cast<float>(step) * Pi / 360.0f);
    const float offset = step % 2 == 0 ? 0.0f : Pi;
    AimMountZero(boat, offset, 3.0f + static_cast<float>(step % 7));
    // Longer than the sixth of a second between shots, so the gun is ready again at each step and
    // its shots can be checked at each heading.
    QuietFrame(0.2f);
    BoatShoot& gunner = Gunner(boat);
    ASSERT_TRUE(std::isfinite(gunner.swivels[0]->transform.rotation)) << step;
    const glm::vec3 reticule = gunner.reticule->transform.position;
    ASSERT_TRUE(std::isfinite(reticule.x) && std::isfinite(reticule.y)) << step;
    for (Object* shot : Shots())
    {
      ASSERT_TRUE(std::isfinite(shot->transform.rotation)) << step;
      const glm::vec2 velocity = shot->GetComponent<Physics>()->velocity;
      ASSERT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y)) << step;
    }
    ClearShots();
  }
}
