/*
 * Strikes a wooden wall with damage events and checks, hit by hit, the sound, the health left, the
 * picture shown and whether the wall still lives. A table of cases drives one parameterized test,
 * which builds the wall in either component order and dispatches the hits straight to it. A
 * separate test lets a bullet meet the wall over ordinary frames, so that the collision delivers
 * the damage.
 */
#include "gameplay/GameplayFixture.h"

#include "enemies/DamageEvent.h"
#include "enemies/EnemyHealth.h"
#include "gameplay/BreakableWall.h"
#include "gameplay/Projectile.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureSprite.h"

#include <cctype>
#include <vector>

namespace
{
const char* const HitSound = "event:/SFX/collision";
const std::string Whole = "Resources/Visual/Environment/WoodBox1.png";
const std::string Scuffed = "Resources/Visual/Environment/WoodBox2.png";
const std::string Cracked = "Resources/Visual/Environment/WoodBox3.png";
const std::string Smashed = "Resources/Visual/Environment/WoodBox4.png";

// How the wall is put together: the archetype lists its components in byte order, so the wall hears a
// hit before its health does; built by hand, the health can come first.
enum class Build
{
  Archetype,
  HealthFirst
};

struct Hit
{
  std::int32_t damage;
  std::int32_t healthLeft;
  const std::string* picture; // null: the hit destroys the wall
};

struct WallCase
{
  const char* name;
  Build build;
  std::int32_t health;
  std::vector<Hit> hits;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WallCase.
void PrintTo(const WallCase& wall, std::ostream* out)
{
  *out << wall.name;
}

using WoodWallTest = GameplayFixture;

// Pictures go by bands of health left: 8 to 6 is Scuffed, 5 to 3 Cracked, 2 and 1 Smashed, and 0
// destroys the wall.
const std::vector<Hit> FromNine = {{1, 8, &Scuffed}, {1, 7, &Scuffed}, {1, 6, &Scuffed},
                                   {1, 5, &Cracked}, {1, 4, &Cracked}, {1, 3, &Cracked},
                                   {1, 2, &Smashed}, {1, 1, &Smashed}, {1, 0, nullptr}};

class BreakableWallTest : public GameplayFixture, public testing::WithParamInterface<WallCase>
{
protected:
  Object* Wall(Build build, std::int32_t health)
  {
    CaptureStdout quiet;
    Object* wall = nullptr;
    if (build == Build::Archetype)
    {
      wall = MakeObject(Objects(), 0.0f, 0.0f, 0.0f, "woodWall");
    }
    else
    {
      wall = Make("woodWall", R"({"Sprite": {"texture": "Resources/Visual/Environment/WoodBox1.png"}})");
      wall->AddComponent(new EnemyHealth(health));
      wall->AddComponent(new BreakableWall);
      wall->Initialize();
    }
    // Set once the wall is built, so a case can start from a health other than the archetype's 12.
    // Even at 4 the test expects Whole at first, because no hit has landed yet.
    wall->GetComponent<EnemyHealth>()->health = health;
    return wall;
  }

  static void Strike(Object& wall, std::int32_t damage)
  {
    Contact contact;
    DamageEvent hit(damage, contact);
    wall.Dispatch(&hit);
  }

  // Compares textures by what the cache returns, so one path must keep giving the same texture. A
  // missing sprite, or one of another type, ends at the last return.
  static std::string Shown(const Object& wall)
  {
    const auto* sprite = dynamic_cast<const TextureSprite*>(wall.GetSprite());
    for (const std::string* picture : {&Whole, &Scuffed, &Cracked, &Smashed})
      if (sprite && sprite->texture == GetTexture(*picture))
        return *picture;
    return "another picture";
  }
};
}

TEST_P(BreakableWallTest, EachHitSoundsAndShowsThePictureOfTheHealthItLeaves)
{
  const WallCase& c = GetParam();
  // The pictures are cached before the sound moves the working folder away from them.
  for (const std::string* picture : {&Whole, &Scuffed, &Cracked, &Smashed})
    GetTexture(*picture);
  Object* wall = Wall(c.build, c.health);
  AudioSystem& sound = StartSound(std::string(R"({"events": {")") + HitSound +
                                  R"(": {"bus": "bus:/SFX", "layers": [{"file": "both.wav"}]}}})");
  ASSERT_EQ(Shown(*wall), Whole);

  int hitNumber = 0;
  for (const Hit& hit : c.hits)
  {
    SCOPED_TRACE("hit " + std::to_string(++hitNumber));
    // Matters for the fatal hit: 4 health less 5 leaves -1, and the wall must still show Whole,
    // not Smashed.
    const std::string before = Shown(*wall);
    Strike(*wall, hit.damage);
    sound.Update();
    EXPECT_TRUE(sound.IsEventPlaying(HitSound));
    // Silenced between hits, so that a sound left over from this one can't satisfy the check after
    // the next.
    sound.StopEvent(HitSound, true);
    sound.Update();
    EXPECT_EQ(wall->GetComponent<EnemyHealth>()->health, hit.healthLeft);
    if (hit.picture)
    {
      EXPECT_TRUE(wall->alive);
      EXPECT_EQ(Shown(*wall), *hit.picture);
    }
    else
    {
      EXPECT_FALSE(wall->alive);
      EXPECT_EQ(Shown(*wall), before) << "the last hit leaves the picture it found";
    }
  }
}

// 10 to 9 keeps Whole and 9 to 8 gives Scuffed, which pins the first boundary from both sides.
INSTANTIATE_TEST_SUITE_P(
  Walls, BreakableWallTest,
  testing::Values(WallCase{"archetype from 9", Build::Archetype, 9, FromNine},
                  WallCase{"health first from 9", Build::HealthFirst, 9, FromNine},
                  WallCase{"archetype from 10", Build::Archetype, 10, {{1, 9, &Whole}}},
                  WallCase{"health first from 10", Build::HealthFirst, 10, {{1, 9, &Whole}}},
                  WallCase{"archetype split by one blow", Build::Archetype, 4, {{5, -1, nullptr}}},
                  WallCase{"health first split by one blow", Build::HealthFirst, 4, {{5, -1, nullptr}}},
                  WallCase{"archetype from 12",
                           Build::Archetype,
                           12,
                           {{1, 11, &Whole}, {1, 10, &Whole}, {1, 9, &Whole}, {1, 8, &Scuffed}}}),
  [](const testing::TestParamInfo<WallCase>& info) {
    // GoogleTest wants unique names of letters, digits and underscores, so "archetype from 9"
    // becomes archetype_from_9.
    std::string name = info.param.name;
    for (char& letter : name)
      letter = std::isalnum(static_cast<unsigned char>(letter)) ? letter : '_';
    return name;
  });

TEST_F(WoodWallTest, AMachineGunBulletChipsIt)
{
  CaptureStdout quiet;
  Object* shot = MakeObject(Objects(), -0.8f, 0.0f, 0.5f, "Bullet");
  shot->AddComponent(new Projectile(4, glm::vec2(1.0f, 0.0f)));
  Object* wall = MakeObject(Objects(), 0.0f, 0.0f, 0.0f, "woodWall");
  // A contact found in one frame is acted on in the next, so one frame would not do. A second hit
  // would leave 4 instead of 8.
  for (int frame = 0; frame < 3; ++frame)
    Frame(0.01f);
  EXPECT_EQ(wall->GetComponent<EnemyHealth>()->health, 8) << "one hit of 4 from the archetype's 12";
  const auto* sprite = dynamic_cast<const TextureSprite*>(wall->GetSprite());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture, GetTexture(Scuffed));
}
