/*
 * Tests how archetype files become objects: LoadArchetypes reads a folder into one table shared by
 * the whole program, dropping or reporting what it cannot use, and MakeObject then builds objects
 * from that table in an ObjectManager. The fixtures empty the table before and after each of their
 * tests, since an archetype left over would count as an earlier definition in the next. Most
 * checks compare the captured standard output, so the wording and order of the log are part of
 * what is tested. The later tests call the dependency check, the component check and the JSON
 * object builder directly, then go through malformed files and reading ahead.
 */
#include "core/Error.h"
#include "objects/Archetypes.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "support/CaptureStdout.h"
#include "support/CaseNames.h"

#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
const std::string ValidFolder = std::string(HULLRUN_FIXTURES) + "/archetypes/valid/";
const std::string MalformedFolder = std::string(HULLRUN_FIXTURES) + "/archetypes/malformed/";

// The manager is a member, so it is destroyed after TearDown has emptied the archetype table;
// objects made in a test outlive the descriptions they came from.
class ArchetypeTest : public testing::Test
{
protected:
  void SetUp() override { ClearArchetypes(); }
  void TearDown() override { ClearArchetypes(); }

  // Loads the valid folder and returns only what that load printed. The capture ends with the
  // call, so a test that opens its own capture afterwards does not see the loading lines.
  std::string LoadValid()
  {
    CaptureStdout capture;
    LoadArchetypes(ValidFolder);
    return capture.Text();
  }

  ObjectManager manager;
};
}

// The table is a std::map, so the names come out sorted whatever order the files were read in, and
// the whole list can be compared at once. "twin" stands there once although two files define it.
TEST_F(ArchetypeTest, LoadsEveryFileWhoseNameContainsArchetype)
{
  LoadValid();
  std::vector<std::string> names;
  for (const auto& entry : Archetypes())
    names.push_back(entry.first);
  // "marker" comes from "marker.archetype.bak"; "notes.txt" is not read.
  EXPECT_EQ(names, (std::vector<std::string>{"crate", "marker", "noPhysics", "padded", "plain", "twin"}));
}

TEST_F(ArchetypeTest, LogsEachArchetypeAndEachComponent)
{
  const std::string log = LoadValid();
  EXPECT_NE(log.find("Making new archetype object named: crate\n"
                     "Adding component: Collider to archetype object: crate\n"
                     "Adding component: Name to archetype object: crate\n"
                     "Adding component: Physics to archetype object: crate\n"
                     "Adding component: Transform to archetype object: crate\n"),
            std::string::npos)
    << log;
}

// The component goes but the archetype stays: "Collider" needs "Physics", which this description
// lacks, so only "Transform" is left and an object can still be made from it.
TEST_F(ArchetypeTest, MissingDependencyIsLoggedAndTheComponentRemoved)
{
  const std::string log = LoadValid();
  EXPECT_NE(log.find("Making new archetype object named: noPhysics\n"
                     "Adding component: Collider to archetype object: noPhysics\n"
                     "Component: Collider missing dependency: Physics\n"
                     "Adding component: Transform to archetype object: noPhysics\n"),
            std::string::npos)
    << log;
  // The table holds each file's whole root under the archetype's name, so the name is needed
  // twice: once for the table and once for the key inside the file.
  const Json::Value& body = Archetypes().at("noPhysics")["noPhysics"];
  EXPECT_FALSE(body.isMember("Collider"));
  EXPECT_TRUE(body.isMember("Transform"));

  Object* object = MakeObject(manager, "noPhysics");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetComponent<Collider>(), nullptr);
}

// The report names twinB as the ignored file, so the scaleX of 1 read below must come from the
// other definition.
TEST_F(ArchetypeTest, FirstOfTwoDefinitionsStaysAndPaddingAfterFFIsIgnored)
{
  const std::string log = LoadValid();
  EXPECT_NE(log.find("Archetype file " + ValidFolder + "twinB.archetype: the archetype \"twin\" is defined by an "
                     "earlier file already; this one is ignored\n"),
            std::string::npos)
    << log;
  EXPECT_EQ(Archetypes().at("twin")["twin"]["Transform"]["scaleX"].asFloat(), 1.0f);
  EXPECT_EQ(Archetypes().at("padded")["padded"]["Transform"]["scaleX"].asFloat(), 3.0f);
}

// Follows one object from description to live state: its components exist, its scale is set and
// its collider is known to the manager's collision system.
TEST_F(ArchetypeTest, MakeObjectBuildsComponentsScaleAndRegistersTheCollider)
{
  LoadValid();
  CaptureStdout capture;
  Object* crate = MakeObject(manager, "crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->name, "crate");
  ASSERT_NE(crate->GetComponent<Physics>(), nullptr);
  EXPECT_EQ(crate->GetComponent<Physics>()->motionType, MotionType::Dynamic);
  ASSERT_NE(crate->GetComponent<Collider>(), nullptr);
  EXPECT_EQ(crate->transform.scale, glm::vec3(2.0f, 1.5f, 0.0f));
  // Setting the scale leaves the cached matrix out of date; it is rebuilt when GetMatrix is next
  // called.
  EXPECT_TRUE(crate->transform.changed);
  EXPECT_FALSE(crate->transform.matrixValid);
  ASSERT_EQ(manager.Collisions().Colliders().size(), 1u);
  EXPECT_EQ(manager.Collisions().Colliders()[0], crate->GetComponent<Collider>());
  EXPECT_NE(capture.Text().find("Making object from archetype: crate\n"), std::string::npos);
}

namespace
{
// A component whose start fails the way engine components report faults.
class RefusesToStart : public Component
{
public:
  RefusesToStart() : Component("RefusesToStart") {}
  void Initialize() override
  {
    // The two names given here and the added line come back in the log as "Runtime error in
    // 'RefusesToStart' at function 'Initialize'" followed by the reason, which the test below
    // looks for.
    Error error("RefusesToStart", "Initialize");
    error.Add("No partner to start with.");
    throw error;
  }
};
}

// A throw from Initialize must not escape MakeObject. The caller gets null, the manager no longer
// finds the object by name, and other archetypes can still be made.
TEST_F(ArchetypeTest, ComponentThatFailsToStartCostsOnlyItsObject)
{
  // The registration has to come before the folder is loaded, because loading removes component
  // keys it does not know and the archetype would then start without trouble.
  ComponentRegistry::Register("RefusesToStart", [](Json::Value) -> Component* { return new RefusesToStart; });
  CaptureStdout capture;
  LoadArchetypes(ValidFolder);
  Json::Value stubborn;
  stubborn["stubborn"]["RefusesToStart"] = Json::objectValue;
  const std::string folder = testing::TempDir() + "refusing/";
  std::filesystem::create_directories(folder);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before LoadArchetypes opens it.
  std::ofstream(folder + "stubborn.archetype") << stubborn;
  // A second load adds to the table instead of replacing it; "crate" from the first folder is
  // still needed at the end of the test.
  LoadArchetypes(folder);
  EXPECT_EQ(MakeObject(manager, 1.0f, 2.0f, 0.0f, "stubborn"), nullptr);
  EXPECT_NE(capture.Text().find("Runtime error in 'RefusesToStart' at function 'Initialize'\nNo partner to start with."),
            std::string::npos);
  EXPECT_EQ(manager.Find("stubborn"), nullptr);
  EXPECT_NE(MakeObject(manager, "crate"), nullptr);
}

// Covers both forms of MakeObject, with and without a position. The log is compared whole, so any
// additional line printed by either call fails the test.
TEST_F(ArchetypeTest, UnknownArchetypeLogsAndGivesNull)
{
  LoadValid();
  CaptureStdout capture;
  EXPECT_EQ(MakeObject(manager, "ghost"), nullptr);
  EXPECT_EQ(MakeObject(manager, 1.0f, 2.0f, 3.0f, "ghost"), nullptr);
  EXPECT_EQ(capture.Text(), "Making object from archetype: ghost\nError - archetype: ghostnot found\n"
                            "Making object from archetype: ghost\nError - archetype: ghostnot found\n");
  EXPECT_TRUE(manager.Objects().empty());
}

// With no "Transform" in the description there is no scale to apply, so placing writes the
// translation matrix straight away and marks it valid. The matrix field is read directly here, as
// GetMatrix could hide a missing write by rebuilding.
TEST_F(ArchetypeTest, PlacedObjectWithoutTransformIsAPureTranslationWithoutRebuild)
{
  LoadValid();
  Object* object = MakeObject(manager, 3.0f, 4.0f, 0.5f, "plain");
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->transform.matrixValid);
  EXPECT_TRUE(object->transform.changed);
  EXPECT_EQ(object->transform.position, glm::vec3(3.0f, 4.0f, 0.5f));
  EXPECT_EQ(object->transform.matrix, glm::translate(glm::mat4(1.0f), glm::vec3(3.0f, 4.0f, 0.5f)));
}

// Scale is applied first and translation second, so the position is not scaled: the diagonal is
// (2, 1.5, 0, 1) and the last column stays (-1, 2, 0, 1).
TEST_F(ArchetypeTest, PlacedObjectWithTransformRebuildsToTranslateTimesScale)
{
  LoadValid();
  Object* object = MakeObject(manager, -1.0f, 2.0f, 0.0f, "crate");
  ASSERT_NE(object, nullptr);
  const glm::mat4 expected =
    glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-1.0f, 2.0f, 0.0f)), glm::vec3(2.0f, 1.5f, 0.0f));
  EXPECT_EQ(object->transform.GetMatrix(), expected);
}

TEST_F(ArchetypeTest, PlacingMarksChildrenDirty)
{
  LoadValid();
  Object* parent = MakeObject(manager, "plain");
  Object* child = manager.AddObject("child");
  child->ChangeParent(parent);
  // Called for its side effect: it builds the child's cached matrix, so that the later check sees
  // it go from valid to invalid because the parent was placed.
  child->transform.GetMatrix();
  ASSERT_TRUE(child->transform.matrixValid);
  PlaceObject(*parent, 1.0f, 1.0f, 0.0f);
  EXPECT_FALSE(child->transform.matrixValid);
  EXPECT_TRUE(child->transform.changed);
}

struct DependencyCase
{
  const char* name;
  const char* description;
  const char* missing;  // "" when nothing is missing
};

class CheckDependenciesTest : public testing::TestWithParam<DependencyCase>
{
};

// CheckDependencies reports by throwing and stops at the first unmet need, so an untouched empty
// string means that nothing was missing. For {"Collider": {}, "Transform": {}} the collider's need
// for "Physics" fails and "Physics" is the name caught. Another type of exception is not caught
// here and fails the test.
TEST_P(CheckDependenciesTest, NamesTheFirstMissingRequirement)
{
  Json::Value body;
  ASSERT_TRUE(Json::Reader().parse(GetParam().description, body));
  std::string missing;
  try
  {
    CheckDependencies(body);
  }
  catch (const DependencyError& error)
  {
    missing = error.Missing();
  }
  EXPECT_EQ(missing, GetParam().missing);
}

// The last two rows pass bodies that are not objects at all; they have no component keys, so they
// must come through without a throw.
INSTANTIATE_TEST_SUITE_P(
  Descriptions, CheckDependenciesTest,
  testing::Values(DependencyCase{"ColliderWithoutPhysics", R"({"Collider": {}, "Transform": {}})", "Physics"},
                  DependencyCase{"PhysicsWithoutTransform", R"({"Physics": {}})", "Transform"},
                  DependencyCase{"EveryNeedMet", R"({"Collider": {}, "Physics": {}, "Transform": {}})", ""},
                  // "Sprite" is one of the object's own keys, so its row of the table is never consulted.
                  DependencyCase{"SpriteNeedsNothing", R"({"Sprite": {"texture": "x.png"}})", ""},
                  DependencyCase{"LevelSwitcherWithoutCollider", R"({"LevelSwitcher": {}, "Transform": {}})",
                                 "Collider"},
                  DependencyCase{"NameNeedsNothing", R"({"Name": "x"})", ""},
                  DependencyCase{"AnArray", R"([1, 2])", ""}, DependencyCase{"ANumber", R"(3)", ""}),
  CaseNames());

// This check concerns unknown components, not dependencies: "Physics" alone passes here, although
// CheckDependencies would ask for "Transform".
TEST(ValidateComponentsTest, UnknownComponentThrowsOutOfRange)
{
  Json::Value body;
  body["Warp"] = Json::objectValue;
  EXPECT_THROW(ValidateComponents(body), std::out_of_range);
  body.removeMember("Warp");
  body["Physics"]["mass"] = 2;
  EXPECT_NO_THROW(ValidateComponents(body));
}

// JSON member names are sorted, so "Physics" comes before the unknown "Warp" and the object
// already has a part when the throw comes. The exception reaches the caller, but the object must
// not stay behind.
TEST(CreateObjectFromJsonTest, HalfBuiltObjectIsDestroyedWhenAComponentIsUnknown)
{
  ObjectManager manager;
  Json::Value body;
  body["Physics"]["mass"] = 1;
  body["Warp"] = Json::objectValue;
  EXPECT_THROW(CreateObjectFromJson(manager, body, "half"), std::out_of_range);
  EXPECT_EQ(manager.Find("half"), nullptr);
  // The name lookup already gives null before this; the list of objects is checked only after an
  // update has run.
  manager.Update();
  EXPECT_TRUE(manager.Objects().empty());
}

TEST(CreateObjectFromJsonTest, MissingScaleNumbersReadAsZero)
{
  ObjectManager manager;
  Json::Value body;
  body["Transform"]["scaleY"] = 4;
  Object* object = CreateObjectFromJson(manager, body, "flat");
  EXPECT_EQ(object->transform.scale, glm::vec3(0.0f, 4.0f, 0.0f));
}

struct MalformedArchetypeCase
{
  const char* file;
  const char* fault;      // in the file's report
  const char* archetype;  // name stored afterwards, or "" when the file is skipped
};

// What the log says of one file: the rest of its line "Archetype file <path>: ...", or, for a file that
// could not be read, the text from the reader's first word up to "in the file: <path>".
std::string ReportOf(const std::string& log, const std::string& path)
{
  // The path and colon belong to the searched text, so another file's report cannot be taken for
  // this one. With the path "a" the prefix is 18 characters long; if it starts at 0 and the line
  // ends at 25, the 7 characters between are returned.
  const std::string line = "Archetype file " + path + ": ";
  const std::size_t at = log.find(line);
  if (at != std::string::npos)
    return log.substr(at + line.size(), log.find('\n', at) - at - line.size());
  const std::string unopened = "Could not open the file: " + path + "\n";
  if (log.find(unopened) != std::string::npos)
    return "Could not open the file";
  const std::size_t end = log.find("in the file: " + path + "\n");
  // Searching backwards from the end mark finds the nearest "parsing failed" before it, not that
  // of a file reported earlier. If the mark is absent, end is npos and the search covers the whole
  // log; the next check then returns an empty report.
  const std::size_t start = log.rfind("parsing failed", end);
  if (end == std::string::npos || start == std::string::npos)
    return "";
  return log.substr(start, end - start);
}

class MalformedArchetypeTest : public testing::TestWithParam<MalformedArchetypeCase>
{
protected:
  void SetUp() override { ClearArchetypes(); }
  void TearDown() override { ClearArchetypes(); }
};

// Each case loads the entire malformed folder, so every file is also tried in the company of the
// others, and ReportOf picks out the one in question. The fault only has to occur somewhere in the
// report.
TEST_P(MalformedArchetypeTest, IsReportedWithTheFileNameAndNeverCrashes)
{
  CaptureStdout capture;
  LoadArchetypes(MalformedFolder);
  const std::string log = capture.Text();
  const std::string report = ReportOf(log, MalformedFolder + GetParam().file);
  EXPECT_NE(report.find(GetParam().fault), std::string::npos) << "the report: " << report << "\nthe log:\n" << log;
  const std::string archetype = GetParam().archetype;
  if (!archetype.empty())
  {
    EXPECT_EQ(Archetypes().count(archetype), 1u);
  }
}

// Faults in the root, the archetype's body or the object's own keys ("Name", "Sprite",
// "Transform") cost the whole file, so no archetype is expected. A fault in a single component
// costs that component or its values, and the archetype is still stored.
INSTANTIATE_TEST_SUITE_P(
  Files, MalformedArchetypeTest,
  testing::Values(
    MalformedArchetypeCase{"truncated.archetype", "parsing failed* Line 1", ""},
    MalformedArchetypeCase{"deep.archetype", "parsing failed", ""},
    MalformedArchetypeCase{"folder.archetype", "Could not open the file", ""},
    MalformedArchetypeCase{"arrayRoot.archetype", "the root must be a JSON object", ""},
    MalformedArchetypeCase{"stringRoot.archetype", "the root must be a JSON object", ""},
    MalformedArchetypeCase{"emptyRoot.archetype", "the root must be a JSON object", ""},
    MalformedArchetypeCase{"numberBody.archetype",
                           "the archetype \"numberBody\" must be a JSON object of components; the file is skipped", ""},
    MalformedArchetypeCase{"scaleString.archetype",
                           "the \"Transform\" value \"scaleX\" must be a number; the file is skipped", ""},
    MalformedArchetypeCase{"transformArray.archetype", "\"Transform\" must be an object; the file is skipped", ""},
    MalformedArchetypeCase{"spriteNumber.archetype", "\"Sprite\" must be an object with a \"texture\" string", ""},
    MalformedArchetypeCase{"nameNumber.archetype", "\"Name\" must be a string", ""},
    MalformedArchetypeCase{"unknownPart.archetype",
                           "\"Warp\" is not a known component; it is left out of \"unknownPart\"", "unknownPart"},
    MalformedArchetypeCase{"mistypedValue.archetype",
                           "the component \"SoundEmitter\": the entry is not an object; the defaults are used",
                           "mistypedValue"},
    MalformedArchetypeCase{"badCollider.archetype",
                           "the component \"Collider\" could not be built from its values; it is left out of "
                           "\"badCollider\"",
                           "badCollider"}),
  CaseNames());

// Compares the full list of stored names, so it also catches a skipped file that was stored after
// all, which the cases above do not check. "badCollider" must still give an object with its
// "Physics".
TEST_F(ArchetypeTest, MalformedFilesStoreNothingBroken)
{
  CaptureStdout capture;
  LoadArchetypes(MalformedFolder);
  std::vector<std::string> names;
  for (const auto& entry : Archetypes())
    names.push_back(entry.first);
  EXPECT_EQ(names, (std::vector<std::string>{"badCollider", "mistypedValue", "unknownPart"}));
  EXPECT_FALSE(Archetypes().at("unknownPart")["unknownPart"].isMember("Warp"));
  EXPECT_FALSE(Archetypes().at("badCollider")["badCollider"].isMember("Collider"));
  Object* object = MakeObject(manager, "badCollider");
  ASSERT_NE(object, nullptr);
  EXPECT_NE(object->GetComponent<Physics>(), nullptr);
  EXPECT_EQ(object->GetComponent<Collider>(), nullptr);
}

// A value of the wrong type reads as its default: said once as the file loads, beside the file's name, and
// never again however many objects are made of it.
TEST_F(ArchetypeTest, AValueOfTheWrongTypeIsReportedOnceBesideItsFile)
{
  std::string log;
  {
    CaptureStdout capture;
    LoadArchetypes(MalformedFolder);
    for (int made = 0; made < 3; ++made)
      EXPECT_NE(MakeObject(manager, "mistypedValue"), nullptr);
    log = capture.Text();
  }
  const std::string file = "Archetype file " + MalformedFolder + "mistypedValue.archetype: ";
  for (const std::string& fault :
       {file + "the component \"SoundEmitter\": the entry is not an object; the defaults are used\n",
        file + "the component \"TimedDestroy\": \"time\" is not a number; the default is used\n"})
  {
    // The second search starts one character past the first match, so it finds only a repeat. When
    // there is no match, npos + 1 wraps to 0 and the search simply runs again from the start.
    const std::size_t first = log.find(fault);
    EXPECT_NE(first, std::string::npos) << fault << "\n" << log;
    EXPECT_EQ(log.find(fault, first + 1), std::string::npos) << fault << "\n" << log;
  }
  // These are the prefixes of a report without a file name; making the three objects must not
  // print one.
  EXPECT_EQ(log.find("Component SoundEmitter:"), std::string::npos) << log;
  EXPECT_EQ(log.find("Component TimedDestroy:"), std::string::npos) << log;
}

TEST_F(ArchetypeTest, MissingFolderIsReported)
{
  CaptureStdout capture;
  LoadArchetypes("/no/such/folder/");
  EXPECT_NE(capture.Text().find("Could not list the archetype folder /no/such/folder/"), std::string::npos);
  EXPECT_TRUE(Archetypes().empty());
}

// Reading ahead changes when the files are read, not what comes of them: the same archetypes and the same
// reports in the same order. Read ahead for another folder, it is not taken for this one.
TEST_F(ArchetypeTest, ReadingAheadGivesWhatLoadingGivesAndOnlyForItsFolder)
{
  std::string direct;
  {
    CaptureStdout capture;
    LoadArchetypes(MalformedFolder);
    direct = capture.Text();
  }
  // A copy, not a reference: the table is emptied on the next line and has to be compared with
  // this later.
  const std::map<std::string, Json::Value> loaded = Archetypes();
  ClearArchetypes();
  {
    CaptureStdout capture;
    ReadArchetypesAhead(MalformedFolder);
    LoadArchetypes(MalformedFolder);
    EXPECT_EQ(capture.Text(), direct);
  }
  EXPECT_EQ(Archetypes(), loaded);

  ClearArchetypes();
  const std::string valid = LoadValid();
  const std::map<std::string, Json::Value> validLoaded = Archetypes();
  ClearArchetypes();
  // What was read ahead belongs to the malformed folder while the valid one is loaded next; log
  // and table must equal those of the plain load above.
  ReadArchetypesAhead(MalformedFolder);
  EXPECT_EQ(LoadValid(), valid);
  EXPECT_EQ(Archetypes(), validLoaded);
}
