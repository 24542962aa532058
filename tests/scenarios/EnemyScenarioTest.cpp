/*
 * Plays fights between the player's boat and enemies frame by frame and checks what they leave
 * behind: health and its gauge, sunk boats, destroyed turrets and their bases, and the level's
 * song. Most tests open a small fixture level through Open, then feed keys and mouse and step
 * until the outcome shows or a frame limit runs out. The last two load the game's own levels and
 * set the level id themselves, since the fixture's lookups go through it.
 */
#include "support/Occurrences.h"
#include "scenarios/ScenarioFixture.h"

#include "audio/AdaptiveMusic.h"
#include "audio/AudioEventInstance.h"
#include "audio/AudioSystem.h"
#include "audio/SoundEmitter.h"
#include "enemies/EngagedEnemies.h"
#include "enemies/DamageEvent.h"
#include "graphics/TextureSprite.h"
#include "status/CharacterHealth.h"
#include "support/CaptureStdout.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace
{
glm::vec2 Planar(const glm::vec3& v)
{
  return {v.x, v.y};
}
}

class EnemyScenario : public ScenarioFixture
{
protected:
  void Open(const std::string& fixture)
  {
    OpenLevel(fixture);
    boat = Find("Player");
    ASSERT_NE(boat, nullptr);
    health = boat->GetComponent<CharacterHealth>();
    ASSERT_NE(health, nullptr);
  }

  // The picture each health pip shows now.
  std::array<Texture*, CharacterHealth::PipCount> HealthPictures() const
  {
    // Textures are compared by address later, so a pip counts as changed only when it points to
    // another texture.
    std::array<Texture*, CharacterHealth::PipCount> pictures{};
    for (std::size_t i = 0; i < pictures.size(); ++i)
      pictures[i] = static_cast<TextureSprite*>(health->healthPips[i]->GetSprite())->texture;
    return pictures;
  }

  // Null until Open runs; a test that loads its level itself must find the boat itself.
  Object* boat = nullptr;
  CharacterHealth* health = nullptr;
};

TEST_F(EnemyScenario, ATurretInRangeShootsTheBoatAndTheHealthGaugeDrops)
{
  Open("scenario/turret_range.json");
  ASSERT_EQ(Count("turretBase"), 1) << "the turret stands on a base of its own";
  // Taken before the first shot, as the baseline for the pips.
  const auto whole = HealthPictures();
  bool fired = false;
  // Stops at the first frame whose health is no longer exactly 42, so that only one hit of 6 is
  // measured.
  for (int frame = 0; frame < 300 && health->health == 42.0f; ++frame)
  {
    Step(1);
    // Remembered across frames, as the bullet may be gone by the frame in which the health drops.
    fired = fired || Count("turretBullet") > 0;
  }
  // One more frame lets the pips follow the new health.
  Step(1);
  EXPECT_TRUE(fired);
  EXPECT_FLOAT_EQ(health->health, 36.0f);
  const auto hit = HealthPictures();
  int changed = 0;
  for (std::size_t i = 0; i < hit.size(); ++i)
    changed += hit[i] != whole[i] ? 1 : 0;
  // 24 lit pips at 42 points, 24 × 36 / 42 = 20.6 at 36: four go dark.
  EXPECT_EQ(changed, 4);
}

TEST_F(EnemyScenario, TheBoatsGunsSinkAnEnemyBoatWithOneExplosion)
{
  Open("scenario/enemy_boat_range.json");
  Object* enemy = Find("scoutBoat");
  ASSERT_NE(enemy, nullptr);
  Tap(SDL_SCANCODE_KP_4);
  CaptureStdout output;
  MouseButton(true);
  bool sunk = false;
  for (int frame = 0; frame < 300 && !sunk; ++frame)
  {
    // Aimed anew each frame because the target moves. The pointer is read only while the last step
    // still found the boat.
    MouseAtWorld(Planar(enemy->transform.position));
    Step(1);
    sunk = Find("scoutBoat") == nullptr;
  }
  MouseButton(false);
  ASSERT_TRUE(sunk);
  EXPECT_EQ(Count("explosion"), 1);
  // Count sees only explosions that exist now; the printed lines also show one that has already
  // gone.
  EXPECT_EQ(Occurrences(output.Text(), "Making object from archetype: explosion\n"), 1u);
  EXPECT_TRUE(EngineGlobals::audioSystem->IsEventPlaying("event:/SFX/enemyexplosion"));
}

TEST_F(EnemyScenario, AnEnemyBoatComesForTheBoatBowFirst)
{
  Open("scenario/enemy_boat_range.json");
  Object* enemy = Find("scoutBoat");
  ASSERT_NE(enemy, nullptr);
  ASSERT_FLOAT_EQ(enemy->transform.rotation, 0.0f) << "it lies facing +x, a quarter turn off the boat below it";
  const float startY = enemy->transform.position.y;
  float rotation = enemy->transform.rotation;
  for (int frame = 0; frame < 60; ++frame)
  {
    Step(1);
    // Checks the turn frame by frame, at most 2 radians a second plus rounding slack, so a snap
    // straight to the right heading fails.
    EXPECT_LE(std::abs(enemy->transform.rotation - rotation), 2.0f * FrameTime + 1e-5f) << "frame " << frame;
    rotation = enemy->transform.rotation;
  }
  // Rotation 0 faces +x, so minus a quarter turn faces -y, where the boat lies.
  EXPECT_NEAR(rotation, -glm::half_pi<float>(), 1e-3f) << "its bow should point down at the boat";
  EXPECT_LT(enemy->transform.position.y, startY - 1.0f);
}

TEST_F(EnemyScenario, TheBoatsGunsDestroyATurretStandingStill)
{
  Open("scenario/turret_range.json");
  ASSERT_NE(Find("turret"), nullptr);
  MouseAtWorld({10.0f, -4.0f});
  MouseButton(true);
  bool destroyed = false;
  for (int frame = 0; frame < 360 && !destroyed; ++frame)
  {
    Step(1);
    destroyed = Find("turret") == nullptr;
  }
  MouseButton(false);
  EXPECT_TRUE(destroyed) << "ten hits of the machine gun should bring down a turret of health 10";
  EXPECT_EQ(Count("turretBase"), 0);
}

// A turret brings the base it stands on and takes it along when it goes. Bases placed by the level as well
// stood doubled under every turret and stayed behind, empty, where turrets had been.
TEST_F(EnemyScenario, EveryTurretOfTheGamesLevelsStandsOnOneBaseThatGoesWithIt)
{
  for (const char* path : {"Resources/levels/Level1.lvl", "Resources/levels/Level2.lvl", "Resources/levels/Level3.lvl"})
  {
    SpaceManager::RemoveAll();
    level = SpaceManager::PushBack(path, CameraHeight);
    Step(1);
    std::vector<Object*> turrets;
    for (Object* object : LevelSpace()->state->objects.Objects())
      if (object->name == "turret")
        turrets.push_back(object);
    // Without a turret the counts below would match at 0 and 0, and front() would have nothing to
    // return.
    ASSERT_FALSE(turrets.empty()) << path;
    EXPECT_EQ(Count("turretBase"), static_cast<int>(turrets.size())) << path;

    Contact contact;
    contact.other = Find("Player");
    // Far more than a turret's health, so one event destroys it: with three turrets, three bases
    // become two.
    DamageEvent shot(1000, contact);
    turrets.front()->Dispatch(&shot);
    Step(1);
    EXPECT_EQ(Count("turretBase"), static_cast<int>(turrets.size()) - 1) << path;
  }
}

// A fight leaves the level's song up (to full with two boats on the first song). Opened again (restarted,
// or the next level, whose song is the same), the level started its song there: the drums of a fight that
// was over, fading for two seconds over a calm sea.
TEST_F(EnemyScenario, ALevelOpenedAgainAfterAFightStartsItsSongCalm)
{
  AudioSystem& audio = *EngineGlobals::audioSystem;
  ASSERT_TRUE(audio.IsOn()) << "the tests need SDL's dummy sound driver";
  level = SpaceManager::PushBack("Resources/levels/Level2.lvl", CameraHeight);
  Step(1);
  boat = Find("Player");
  const Object* music = Find("secondSongMusic");
  ASSERT_TRUE(boat && music);
  const AdaptiveMusic& adaptive = *music->GetComponent<AdaptiveMusic>();
  // The path and parameter are copied as strings because they are used after the restart has
  // replaced this level and its music object.
  const std::string song = music->GetComponent<SoundEmitter>()->sounds.at(adaptive.song).eventPath;
  const std::string parameter = adaptive.parameter;
  // What the song's layers follow now, read from the mix itself.
  const auto followed = [&] {
    float value = -1.0f;
    std::vector<AudioMixer::Change> read{[&](AudioMixer& mixer) {
      if (const AudioEventInstance* instance = mixer.Event(song))
        value = instance->Parameter(parameter);
    }};
    // The change writes to a local by reference, so it has to run before Apply returns.
    audio.Mixer().Apply(read);
    return value;
  };

  // Set-up only: the level's two enemy boats brought up beside the boat, which they notice at once.
  glm::vec3 beside = boat->transform.position;
  for (Object* object : LevelSpace()->state->objects.Objects())
    if (object->name == "enemyBoat")
    {
      // The offset adds up: the first enemy lands 6 units to the right of the boat, the second 12.
      beside.x += 6.0f;
      object->transform.SetPosition(beside);
    }
  for (int frame = 0; frame < 60 && EngagedEnemies::count < 2; ++frame)
    Step(1);
  ASSERT_EQ(EngagedEnemies::count, 2) << "both boats chase";
  Step(1);
  ASSERT_GT(adaptive.level, 0.2f) << "the fight raised the song";

  Tap(SDL_SCANCODE_ESCAPE);
  Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(StateFactory::StateExists(TransitionState)) << "Restart";
  const SpaceID fought = level;
  // Waits until the old space is gone and the new one holds its music, for at most 360 frames.
  for (int frame = 0; frame < 60 * 6 && (SpaceManager::Find(fought) || !Find("secondSongMusic")); ++frame)
  {
    Step(1);
    // Moves the level id on to the reopened space; while both spaces exist, the later one in the
    // stack wins.
    for (Space* space : SpaceManager::Spaces())
      if (space->state->objects.Find("secondSongMusic"))
        level = space->id;
  }
  ASSERT_NE(level, fought) << "the level opened again";
  Step(1);
  // The count is static and outlives the level, so the old boats must have been taken off it.
  EXPECT_EQ(EngagedEnemies::count, 0);
  EXPECT_LT(followed(), 0.05f) << "the song starts calm";
}
