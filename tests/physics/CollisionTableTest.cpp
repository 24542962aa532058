/*
 * Covers the path of a collision table from JSON to lookup. The first tests parse literals and
 * inspect the numbered groups, the square matrix of cells and the problems reported. The registry
 * tests load whole directories, then compare what was printed with what ended up in the shared
 * registry. That registry outlives a single test, so those tests run in a fixture that empties it
 * on both sides. Expected messages are matched by exact text or by fragments, so rewording a
 * message in the loader means editing it here too.
 */
#include "physics/CollisionTable.h"
#include "support/CaptureStdout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace
{
// Ends in a slash because directory names are appended to it directly, and the expected log
// messages are assembled from the same prefix.
const std::string Fixtures = std::string(HULLRUN_FIXTURES) + "/tables/";

// Parses the text and builds a table that is expected to be accepted. Without problemsOut a
// reported problem fails the test, so a case that provokes problems has to pass a vector to
// receive them. The checks are EXPECT rather than ASSERT because a fatal assertion needs a
// function returning void.
CollisionTable Build(const std::string& json, std::vector<std::string>* problemsOut = nullptr)
{
  Json::Value value;
  std::istringstream(json) >> value;
  CollisionTable table;
  std::vector<std::string> problems;
  EXPECT_TRUE(CollisionTable::Build(value, table, problems)) << json;
  if (problemsOut)
    *problemsOut = problems;
  else
    EXPECT_TRUE(problems.empty());
  return table;
}

// Requires a square matrix in which (a, b) equals (b, a). The ASSERT leaves only this helper, so
// the calling test carries on after a row of the wrong length.
void ExpectSymmetric(const CollisionTable& table)
{
  for (std::size_t a = 0; a < table.cells.size(); ++a)
  {
    ASSERT_EQ(table.cells[a].size(), table.cells.size());
    for (std::size_t b = 0; b < table.cells.size(); ++b)
      EXPECT_EQ(table.cells[a][b], table.cells[b][a]) << a << "," << b;
  }
}

// The registry is shared by the whole process. Clearing it in SetUp drops tables left by other
// tests, and clearing it in TearDown keeps fixture tables from deciding collisions in tests that
// run later.
class TableRegistry : public ::testing::Test
{
protected:
  void SetUp() override { CollisionTables().clear(); }
  void TearDown() override { CollisionTables().clear(); }

  // Returns what the loader printed. The capture has to exist before the call, and its text is
  // taken while it is still alive. Tables are left in the registry, so a second Load in the same
  // test adds to the first.
  std::string Load(const std::string& directory)
  {
    CaptureStdout capture;
    LoadCollisionTables(Fixtures + directory + "/");
    return capture.Text();
  }

  // Keeps the registry's own iteration order, so comparing with a sorted list also checks that the
  // order is by name.
  static std::vector<std::string> Names()
  {
    std::vector<std::string> names;
    for (const auto& entry : CollisionTables())
      names.push_back(entry.first);
    return names;
  }
};
}

TEST(CollisionTableBuild, GroupsAreNumberedInByteOrderAndStartAsResolve)
{
  // Upper case sorts before lower case in byte order, so "B" and "Default Group" precede "a" and
  // "b". The order in which the text lists the groups has no influence.
  const CollisionTable table = Build(R"({"b": {}, "B": {}, "a": {}, "Default Group": {}})");
  const std::map<std::string, int> expected{{"B", 0}, {"Default Group", 1}, {"a", 2}, {"b", 3}};
  EXPECT_EQ(table.groupIndex, expected);
  ASSERT_EQ(table.cells.size(), 4u);
  for (const auto& row : table.cells)
    for (std::int32_t cell : row)
      EXPECT_EQ(cell, CollisionTable::Resolve);
}

TEST(CollisionTableBuild, EntriesApplyToBothDirectionsInOrder)
{
  // In the expected cells 0 is Ignore, 1 is Detect and 2 is Resolve, the value a cell keeps when
  // no entry touches it. In the first case P's entry writes 1 to (1, 0) and (0, 1), W's entry
  // writes 0 to (2, 2), and the other six cells stay 2.
  struct Case
  {
    const char* json;
    std::vector<std::vector<std::int32_t>> cells;
  };
  const Case cases[] = {
    // The worked example: E = 0, P = 1, W = 2.
    {R"({"E": {}, "P": {"E": "Detect"}, "W": {"W": "Ignore"}})", {{2, 1, 2}, {1, 2, 2}, {2, 2, 0}}},
    // A's entry alone sets (B, A) as well; (A, A) stays Resolve.
    {R"({"A": {"B": "Ignore"}, "B": {}})", {{2, 0}, {0, 2}}},
    // B's entries come later and overwrite A's.
    {R"({"A": {"B": "Ignore"}, "B": {"A": "Detect"}})", {{2, 1}, {1, 2}}},
    {R"({"A": {"B": "Detect"}, "B": {"A": "Ignore"}})", {{2, 0}, {0, 2}}},
    // Within a group, members apply in byte order: the unknown "Zz" stands for group 0 (A itself) and,
    // coming after "A", overwrites the (A, A) entry.
    {R"({"A": {"A": "Detect", "Zz": "Ignore"}, "B": {}})", {{0, 2}, {2, 2}}},
    // Any other text, in any case, changes nothing.
    {R"({"A": {"B": "ignore", "A": "DETECT"}, "B": {"B": "Resolve"}})", {{2, 2}, {2, 2}}},
    // A member that is not a group acts on (this group, group 0).
    {R"({"A": {}, "B": {"Nowhere": "Detect"}})", {{2, 1}, {1, 2}}},
  };
  for (const Case& c : cases)
  {
    const CollisionTable table = Build(c.json);
    EXPECT_EQ(table.cells, c.cells) << c.json;
    ExpectSymmetric(table);
  }
}

TEST(CollisionTableBuild, UnknownMemberNamesStayInTheIndexAsGroupZero)
{
  // The index ends up with three names for two groups, so its size must not be taken for the
  // number of rows in the matrix.
  const CollisionTable table = Build(R"({"A": {}, "B": {"Nowhere": "Detect"}})");
  ASSERT_EQ(table.groupIndex.count("Nowhere"), 1u);
  EXPECT_EQ(table.groupIndex.at("Nowhere"), 0);
}

TEST(CollisionTableLookup, UnknownGroupsBehaveLikeTheFirstGroup)
{
  // The table is not const because looking up an unknown name adds it to the index. Alpha is group
  // 0 and Beta is group 1, so "Stranger" against "Beta" reads cell (0, 1), Ignore, while two
  // strangers read (0, 0), Detect.
  CollisionTable table = Build(R"({"Alpha": {"Beta": "Ignore", "Alpha": "Detect"}, "Beta": {}})");
  EXPECT_EQ(table.Lookup("Alpha", "Beta"), CollisionTable::Ignore);
  EXPECT_EQ(table.Lookup("Beta", "Alpha"), CollisionTable::Ignore);
  EXPECT_EQ(table.Lookup("Beta", "Beta"), CollisionTable::Resolve);
  EXPECT_EQ(table.Lookup("Stranger", "Beta"), CollisionTable::Ignore);
  EXPECT_EQ(table.Lookup("Stranger", "Alpha"), CollisionTable::Detect);
  EXPECT_EQ(table.Lookup("Stranger", "Other stranger"), CollisionTable::Detect);
  EXPECT_EQ(table.groupIndex.at("Stranger"), 0);
  // Two real groups plus the two strangers that the lookups added.
  EXPECT_EQ(table.groupIndex.size(), 4u);
}

TEST(CollisionTableBuild, RejectsValuesThatAreNoTable)
{
  struct Case
  {
    const char* json;
    const char* problem;
  };
  // An empty object passes the type check and is refused for a reason of its own. Exactly one
  // problem is expected for each value, since the whole list is compared.
  const Case cases[] = {
    {R"(5)", "the table is not a JSON object"},
    {R"(["A"])", "the table is not a JSON object"},
    {R"("A")", "the table is not a JSON object"},
    {R"({})", "the table lists no collision groups"},
  };
  for (const Case& c : cases)
  {
    Json::Value value;
    std::istringstream(c.json) >> value;
    CollisionTable table;
    std::vector<std::string> problems;
    EXPECT_FALSE(CollisionTable::Build(value, table, problems)) << c.json;
    EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.json;
  }
}

TEST(CollisionTableBuild, GroupsBeyondTheLimitRefuseTheTable)
{
  // Tests both sides of the boundary: exactly MaxGroups groups are accepted, one more is refused.
  // A refused table must keep no cells, so it cannot be mistaken for a partly filled one. The
  // expected message spells out 1024, so changing the limit means changing that text as well.
  for (std::size_t count : {CollisionTable::MaxGroups, CollisionTable::MaxGroups + 1})
  {
    Json::Value value(Json::objectValue);
    for (std::size_t group = 0; group < count; ++group)
      value["group " + std::to_string(group)] = Json::Value(Json::objectValue);
    CollisionTable table;
    std::vector<std::string> problems;
    const bool built = CollisionTable::Build(value, table, problems);
    if (count <= CollisionTable::MaxGroups)
    {
      EXPECT_TRUE(built);
      EXPECT_EQ(table.cells.size(), count);
      EXPECT_TRUE(problems.empty());
      continue;
    }
    EXPECT_FALSE(built);
    EXPECT_TRUE(table.cells.empty());
    EXPECT_EQ(problems, std::vector<std::string>{"the table lists " + std::to_string(count) +
                                                 " collision groups, more than the 1024 a table may hold"});
  }
}

TEST(CollisionTableBuild, EntriesOfTheWrongTypeAreReportedAndSkipped)
{
  std::vector<std::string> problems;
  // A, B and C are groups 0, 1 and 2. Both faulty entries of A leave their cells at 2, while its
  // entry for C still writes 1 to (0, 2) and (2, 0). B keeps its number and its row of 2s although
  // its value is no object, and C's own entry sets (2, 2) to 0.
  const CollisionTable table =
      Build(R"({"A": {"A": ["Ignore"], "B": 5, "C": "Detect"}, "B": "Detect", "C": {"C": "Ignore"}})", &problems);
  const std::vector<std::string> expected{
    "the entry \"A\" of the group \"A\" is not a string; it is ignored",
    "the entry \"B\" of the group \"A\" is not a string; it is ignored",
    "the group \"B\" is not a JSON object; it keeps its defaults",
  };
  EXPECT_EQ(problems, expected);
  const std::vector<std::vector<std::int32_t>> cells{{2, 2, 1}, {2, 2, 2}, {1, 2, 0}};
  EXPECT_EQ(table.cells, cells);
}

TEST_F(TableRegistry, LoadsEveryFileWhoseNameContainsTable)
{
  const std::string log = Load("listing");
  EXPECT_EQ(log, "");
  // game.table, game.table.bak and later.tables.json; notes.txt is not a table file. The table of a file is
  // its first member by byte order ("Alpha" rather than "Zed").
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Backup", "Main"}));
  // Compares addresses, so the function has to return the registry's own element and not a copy.
  EXPECT_EQ(FirstCollisionTable(), &CollisionTables().at("Alpha"));
  EXPECT_EQ(CollisionTables().at("Main").Lookup("Player", "Tile"), CollisionTable::Detect);
  EXPECT_EQ(CollisionTables().at("Backup").Lookup("Player", "Player"), CollisionTable::Ignore);
}

TEST_F(TableRegistry, TheFirstTableByNameDecidesEveryCell)
{
  // With no table loaded there is no first table, and a cell falls back to Resolve instead of
  // failing.
  EXPECT_EQ(FirstCollisionTable(), nullptr);
  EXPECT_EQ(CollisionCell("Player", "Tile"), CollisionTable::Resolve);
  CollisionTables()["b"] = Build(R"({"Player": {"Tile": "Ignore"}, "Tile": {}})");
  EXPECT_EQ(CollisionCell("Player", "Tile"), CollisionTable::Ignore);
  // "a" is added after "b" but sorts before it, so its Detect wins over the Ignore of "b". The
  // order of insertion does not count.
  CollisionTables()["a"] = Build(R"({"Player": {"Tile": "Detect"}, "Tile": {}})");
  EXPECT_EQ(CollisionCell("Tile", "Player"), CollisionTable::Detect);
}

TEST_F(TableRegistry, ALaterFileOfTheSameNameReplacesTheTable)
{
  Load("listing");
  // Swaps in a table without Player, so the second load has to bring Player back and drop "Only".
  // A merge of the two tables would keep "Only" and fail.
  CollisionTables()["Main"] = Build(R"({"Only": {}})");
  Load("listing");
  EXPECT_EQ(CollisionTables().at("Main").groupIndex.count("Player"), 1u);
  EXPECT_EQ(CollisionTables().at("Main").groupIndex.count("Only"), 0u);
}

TEST_F(TableRegistry, MalformedFilesAreReportedWithTheirNameAndNeverLoaded)
{
  struct Case
  {
    const char* directory;
    const char* file;
    const char* message;
  };
  // Two forms of message occur: a parse failure puts the path after "in the file: ", while a wrong
  // shape puts it in front of the colon. The message and the path are therefore searched for
  // separately.
  const Case cases[] = {
    {"truncated", "broken.table", "in the file: "},
    {"deep_nesting", "deep.table", "in the file: "},
    {"array_root", "list.table", ": the file's root is not a JSON object"},
    {"string_root", "text.table", ": the file's root is not a JSON object"},
    {"empty_root", "empty.table", ": the file holds an empty object, no table"},
    {"table_not_object", "number.table", ": the table is not a JSON object"},
    {"no_groups", "bare.table", ": the table lists no collision groups"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.directory);
    const std::string log = Load(c.directory);
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_NE(log.find(Fixtures + c.directory + "/" + c.file), std::string::npos) << log;
    // Table files word a parse failure without the archetype loader's "parsing failed".
    EXPECT_EQ(log.find("parsing failed"), std::string::npos) << log;
    // The registry is not cleared between cases, so a table that slips in here makes the following
    // cases fail too.
    EXPECT_TRUE(CollisionTables().empty());
  }
}

TEST_F(TableRegistry, AParseFailurePrintsTheReadersMessagesAndAnEndOfLine)
{
  const std::string path = Fixtures + "truncated/broken.table";
  std::ifstream file(path);
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Json::Reader reader;
  Json::Value ignored;
  // The same text goes through a reader here to obtain the expected messages, so the test does not
  // depend on how the JSON library words them.
  ASSERT_FALSE(reader.parse(text, ignored));
  const std::string messages = reader.getFormattedErrorMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(Load("truncated"), messages + "\n" + "in the file: " + path + "\n");
}

TEST_F(TableRegistry, WrongTypesInsideATableAreReportedAndTheRestLoads)
{
  // The loader puts the file's path in front of each problem that building the table reports.
  // Problems inside a table do not reject it, so the valid entries of A and C must still take
  // effect.
  const std::string log = Load("wrong_types");
  const std::string path = Fixtures + "wrong_types/typed.table";
  EXPECT_NE(log.find("Collision table file " + path + ": the entry \"B\" of the group \"A\" is not a string"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Collision table file " + path + ": the group \"B\" is not a JSON object"), std::string::npos)
      << log;
  ASSERT_EQ(Names(), std::vector<std::string>{"T"});
  EXPECT_EQ(CollisionTables().at("T").Lookup("A", "C"), CollisionTable::Detect);
  EXPECT_EQ(CollisionTables().at("T").Lookup("C", "C"), CollisionTable::Ignore);
}

TEST_F(TableRegistry, TextAfterAPaddingByteIsIgnored)
{
  EXPECT_EQ(Load("padded"), "");
  ASSERT_EQ(Names(), std::vector<std::string>{"Padded"});
  EXPECT_EQ(CollisionTables().at("Padded").Lookup("A", "A"), CollisionTable::Ignore);
}

TEST_F(TableRegistry, AFileThatDoesNotParseStopsTheLoading)
{
  // A folder of its own holds a file that does not parse and good tables, as many as it takes for some
  // to be listed after the bad one: those were never read, whatever order the folder lists in.
  const std::filesystem::path folder =
    std::filesystem::temp_directory_path() / ("hullrun-tables-" + std::to_string(getpid()));
  // The process id keeps parallel runs apart, but ids are reused, so a folder left by an earlier
  // run is removed first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the file is fully written before
  // the folder is listed.
  std::ofstream(folder / "bad.table") << "{\"T\": {\"A\": {";
  std::vector<std::string> listed;
  // Adds good files until "bad.table" is no longer last. The folder is listed afresh each time
  // because a new file may appear anywhere in the order. The empty list lets the first round
  // start.
  for (int good = 0; listed.empty() || listed.back() == "bad.table"; ++good)
  {
    ASSERT_LT(good, 64) << "the bad file stays last in the listing";
    const std::string name = "Good" + std::to_string(good);
    std::ofstream(folder / (name + ".table")) << "{\"" << name << "\": {\"A\": {}}}";
    listed.clear();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      listed.push_back(entry.path().filename().string());
  }
  // The loader is expected to meet the files in the order just listed, so only those in front of
  // the bad one may be loaded. The list is empty if the bad file comes first.
  std::vector<std::string> readBeforeTheBadOne;
  for (const std::string& file : listed)
  {
    if (file == "bad.table")
      break;
    // Each good file is named after the table in it, so cutting ".table" from "Good0.table" gives
    // the registry key "Good0".
    readBeforeTheBadOne.push_back(file.substr(0, file.size() - std::string(".table").size()));
  }
  // The registry yields its names sorted, while a folder lists its files in no particular order.
  std::sort(readBeforeTheBadOne.begin(), readBeforeTheBadOne.end());

  CaptureStdout capture;
  LoadCollisionTables(folder.string() + "/");
  const std::string log = capture.Text();
  std::filesystem::remove_all(folder);
  EXPECT_NE(log.find("in the file: " + (folder / "bad.table").string()), std::string::npos) << log;
  EXPECT_EQ(Names(), readBeforeTheBadOne);
}

TEST_F(TableRegistry, AMissingDirectoryIsReported)
{
  const std::string log = Load("no_such_directory");
  EXPECT_NE(log.find("Could not list the collision tables in " + Fixtures + "no_such_directory/"), std::string::npos)
      << log;
  EXPECT_TRUE(CollisionTables().empty());
}

TEST_F(TableRegistry, TheGameTableLoadsCleanly)
{
  CaptureStdout capture;
  // Uses the loader's default directory instead of a fixture, so this test depends on the data
  // found there.
  LoadCollisionTables();
  EXPECT_EQ(capture.Text(), "");
  // Has to be fatal, because the pointer is dereferenced on the next line.
  ASSERT_NE(FirstCollisionTable(), nullptr);
  CollisionTable& table = *FirstCollisionTable();
  for (const char* group : {"Default Group", "Flame", "Player", "Tile"})
    EXPECT_EQ(table.groupIndex.count(group), 1u) << group;
  ExpectSymmetric(table);
  // The first name in byte order is group 0, which also answers for unknown names. A new group
  // that sorts before "Default Group", such as "Crate", would take over that role without any
  // error, and this check catches it.
  EXPECT_EQ(table.groupIndex.begin()->first, "Default Group");
  EXPECT_EQ(table.Lookup("Player", "Default Group"), CollisionTable::Resolve);
}
