#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/Collider.h"
#include "support/CaptureStdout.h"

#include <gtest/gtest.h>

// Archetype files that once hung start-up: a component key with a NUL in it (inputs in tests/fixtures/fuzz/).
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
