/*
 * Plays contacts, energy transfers and an equip with no global audio system and checks their
 * results.
 */
#include "core/EngineGlobals.h"
#include "gameplay/BoatShoot.h"
#include "objects/Object.h"
#include "status/CharacterHealth.h"
#include "status/EnergyDistribution.h"
#include "status/GunnerInventory.h"
#include "status/StatusFixture.h"

// Without an audio system (no sound device at start-up) every status action still happens, silently.
TEST_F(StatusTest, WithoutAnAudioSystemEverythingButTheSoundHappens)
{
  // Cleared before the boat is made, so its set-up runs without sound too. The fixture's own audio
  // object stays, as Frame still updates it.
  EngineGlobals::audioSystem = nullptr;
  Object* boat = FreshBoat(R"("BoatShoot": {})");
  const SpaceID level = boat->manager->space;
  auto* health = boat->GetComponent<CharacterHealth>();
  health->health = 30.0f;
  Touch(boat, MakeToucher(level, "healthKit"));
  Frame();
  EXPECT_EQ(health->health, 36.0f);
  Touch(boat, MakeToucher(level, "Enemy"));
  Frame();
  EXPECT_EQ(health->health, 30.0f);

  Tap({SDL_SCANCODE_3});
  Tap({SDL_SCANCODE_P});
  Tap({SDL_SCANCODE_O});
  Tap({SDL_SCANCODE_P});
  // In, out and in again: 0, 1, 0, 1.
  EXPECT_EQ(EnergyDistribution::energyLevels[EnergyDistribution::Shield], 1);

  Tap({SDL_SCANCODE_LEFT});
  Tap({SDL_SCANCODE_RETURN});
  Tap({SDL_SCANCODE_RETURN});
  // Left wraps the weapon cursor from 0 to 2, the rail gun, and slot 0 arms mount 1.
  EXPECT_EQ(boat->GetComponent<BoatShoot>()->weapons[1].projectile, "energyBullet");
}
