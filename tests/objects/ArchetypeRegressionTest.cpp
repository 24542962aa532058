#include "enemies/DamageEvent.h"
#include "enemies/EnemyHealth.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/Collider.h"
#include "support/CaptureStdout.h"
#include "support/Occurrences.h"

#include <gtest/gtest.h>

// Archetype files that once hung start-up (a component key with a NUL in it), cast a number out of range or
// made themselves without end (inputs in tests/fixtures/fuzz/).
namespace
{
const std::string Folder = std::string(HULLRUN_FIXTURES) + "/fuzz/archetypes/";

std::vector<std::string> Keys(const std::string& archetype)
{
  return Archetypes().at(archetype)[archetype].getMemberNames();
}
}

class ArchetypeRegressionTest : public testing::Test
{
protected:
  void SetUp() override
  {
    ClearArchetypes();
    CaptureStdout capture;
    LoadArchetypes(Folder);
    log = capture.Text();
  }
  void TearDown() override { ClearArchetypes(); }

  std::string log;
};

// The key "b\0" is unknown: it is reported once and removed, whole, so loading goes on.
TEST_F(ArchetypeRegressionTest, AKeyWithANulIsRemovedWhole)
{
  EXPECT_TRUE(Keys("a").empty());
  EXPECT_NE(log.find("Archetype file " + Folder + "nul_key.archetype: \"b" + std::string(1, '\0') +
                     "\" is not a known component; it is left out of \"a\"\n"),
            std::string::npos)
    << log;
}

// "Collider\0x" is unknown and goes; the valid "Collider" that its name starts with stays and works.
TEST_F(ArchetypeRegressionTest, AKeyWithANulLeavesTheKeyItStartsWith)
{
  EXPECT_EQ(Keys("crate"), (std::vector<std::string>{"Collider", "Name", "Physics", "Transform"}));
  ObjectManager objects;
  Object* crate = MakeObject(objects, "crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_NE(crate->GetComponent<Collider>(), nullptr);
}

// Found by fuzzing: 1.1e120 hit points were cast to the 32-bit count out of range (undefined; on x86 the
// count came out at its lowest, so the first hit killed). The count is capped instead: a hit leaves it alive.
TEST_F(ArchetypeRegressionTest, HealthPastThe32BitCountOutlastsAHit)
{
  ObjectManager objects;
  Object* tough = MakeObject(objects, "tough");
  ASSERT_NE(tough, nullptr);
  DamageEvent hit(1, Contact{});
  tough->Dispatch(&hit);
  EXPECT_TRUE(tough->alive);
  EXPECT_GT(tough->GetComponent<EnemyHealth>()->health, 0);
}

// Found by fuzzing: a "Cursor" whose boat-shooting part makes a "Cursor" as it starts made itself without end
// (the stack overflowed). The inner one is refused, and the outer one made; the next making is no different.
TEST_F(ArchetypeRegressionTest, AnArchetypeThatMakesItselfAsItStartsIsMadeOnce)
{
  ObjectManager objects;
  CaptureStdout capture;
  EXPECT_NE(MakeObject(objects, "Cursor"), nullptr);
  EXPECT_NE(MakeObject(objects, "Cursor"), nullptr);
  EXPECT_EQ(
    Occurrences(capture.Text(), "The archetype \"Cursor\" makes itself as it starts; the inner one is not made.\n"),
    2u);
}
