/*
 * Checks that the rules scripts load as shipped, and that a damaged script is refused with an
 * error naming the script and the reason. Each fixture test works on its own copy of the script
 * folder: SetUp makes the copy, the test damages it, and LoadError runs the loader over it and
 * hands back the message. The parameterised suite takes its damage and the expected message from a
 * table. The last two tests call the validator directly on databases held in memory.
 */
#include "ShippedScripts.h"

#include "kelvorlib/data/RulesValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace {

using namespace kelvorlib::data;
using kelvorlib::data::testing::ShippedScriptFolder;

// Binary mode hands back the bytes unchanged, so a script that is read, edited and written again
// differs only where it was edited. A file that cannot be opened yields an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The stream is a temporary, closed at the end of the statement, so a load that follows sees the
// whole text. Opening it truncates the old content. The string is written by its length, zero
// bytes included, which the BinaryChunk row needs.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A copy of the shipped scripts in a folder of its own, for one test to break.
class ScriptRejectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Parameterised test names hold "/", which must not become a subfolder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // For example "IsRefusedWithItsReason/CardMissing" becomes
        // "IsRefusedWithItsReason_CardMissing".
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id and the test name together keep test programs that run side by side out
        // of each other's folders.
        m_Folder
            = std::filesystem::temp_directory_path() / ("kelvor_scripts_" + std::to_string(::getpid()) + "_" + name);
        // A killed run can leave a folder behind, and copy_file without options reports an error
        // when its target exists.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        for (const char* name : ScriptLoader::k_ScriptNames)
            std::filesystem::copy_file(ShippedScriptFolder() / name, m_Folder / name);
    }

    void TearDown() override { std::filesystem::remove_all(m_Folder); }

public:
    // Replaces the first occurrence of from (which must be there) in one script.
    void Edit(const char* script, const std::string& from, const std::string& to)
    {
        std::string text = ReadFile(m_Folder / script);
        const std::size_t at = text.find(from);
        // Guards against an edit that no longer matches the shipped text. The assertion leaves
        // only this function: the script stays as it was and the caller goes on, so the load then
        // succeeds and LoadError's checks fail too.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        WriteFile(m_Folder / script, text);
    }

    void Append(const char* script, const std::string& text)
    {
        // The old text is read completely before WriteFile is entered and truncates the same file.
        WriteFile(m_Folder / script, ReadFile(m_Folder / script) + text);
    }

    // Uses EXPECT rather than ASSERT, because a fatal assertion can only return from a function
    // without a result. A refused load must leave no half-built database behind, only the message.
    std::string LoadError()
    {
        const ScriptLoader::Result result = ScriptLoader::Load(m_Folder);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.Database, nullptr);
        return result.Error;
    }

    // Public, like the helpers above, because the Break functions are lambdas outside the class;
    // BinaryChunk writes through this path directly.
    std::filesystem::path m_Folder;
};

// The baseline for the other tests: if the plain copy failed to load, a refusal would prove
// nothing about the damage.
TEST_F(ScriptRejectionTest, TheUntouchedCopyLoads)
{
    const ScriptLoader::Result result = ScriptLoader::Load(m_Folder);
    EXPECT_TRUE(result.Ok()) << result.Error;
}

TEST_F(ScriptRejectionTest, MissingScriptIsNamed)
{
    for (const char* name : ScriptLoader::k_ScriptNames) {
        const std::string text = ReadFile(m_Folder / name);
        std::filesystem::remove(m_Folder / name);
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means "begins with".
        EXPECT_EQ(LoadError().rfind(std::string(name) + ": is missing", 0), 0u) << name;
        // Puts the script back, so each round has exactly one script missing.
        WriteFile(m_Folder / name, text);
    }
    EXPECT_EQ(ScriptLoader::Load(m_Folder / "nowhere").Error.rfind("load_database.lua: is missing", 0), 0u);
}

TEST_F(ScriptRejectionTest, SyntaxErrorNamesFileAndLine)
{
    // The brace is never closed, so the script fails while it is parsed, before any of it runs.
    Append("kelvor_map.lua", "\nCountry { 3, \"Canada\"\n");
    const std::string error = LoadError();
    EXPECT_EQ(error.rfind("kelvor_map.lua:", 0), 0u) << error;
}

// Script is the name the error must begin with, which need not be the file that Break changes: the
// DatabaseContainsItself row appends to kelvor_load.lua but expects load_database.lua.
struct BrokenScript
{
    const char* Name;
    const char* Script;
    std::function<void(ScriptRejectionTest&)> Break;
    const char* Expected; // part of the error
};

// GoogleTest finds this by argument lookup; without it a failing row would be printed as raw
// bytes.
void PrintTo(const BrokenScript& broken, std::ostream* out)
{
    *out << broken.Name;
}

class BrokenScriptTest : public ScriptRejectionTest, public ::testing::WithParamInterface<BrokenScript>
{ };

TEST_P(BrokenScriptTest, IsRefusedWithItsReason)
{
    const BrokenScript& broken = GetParam();
    broken.Break(*this);
    // Damaged scripts really run here. RunawayScript returns only because the loader stops it at
    // its instruction budget, and MemoryHog doubles one character 40 times, which would take 2^40
    // bytes if no limit stopped it.
    const std::string error = LoadError();
    EXPECT_EQ(error.rfind(broken.Script, 0), 0u) << error;
    EXPECT_NE(error.find(broken.Expected), std::string::npos) << error;
}

// Rows that turn an entry into "Unused = {" keep the Lua valid, so the check for missing entries
// is reached instead of a parse error. In the first row, country 5 loses 6 from its neighbours
// while country 6 still lists 5.
const BrokenScript k_BrokenScripts[] = {
    { "AsymmetricNeighbour", "kelvor_map.lua",
      [](auto& t) { t.Edit("kelvor_map.lua", "neighbours = { 4, 6 } }", "neighbours = { 4 } }"); },
      "country 6 lists neighbour 5 but country 5 does not list 6" },
    { "CountryIdOutOfRange", "kelvor_map.lua",
      [](auto& t) {
          t.Append("kelvor_map.lua",
                   "\nCountry { 99, \"Atlantis\", region = \"AFRICA\", stability = 1, neighbours = { 49 } }\n");
      },
      "must lie in 1 to 87, not 99" },
    { "CountryTwice", "kelvor_map.lua",
      [](auto& t) {
          // The script already holds a country 5, so the second entry must be refused, not replace
          // the first.
          t.Append("kelvor_map.lua",
                   "\nCountry { 5, \"Norway\", region = \"WESTERN_EUROPE\", stability = 4, neighbours = { 4, 6 } }\n");
      },
      "country 5 is defined twice" },
    { "UnknownRegionName", "kelvor_map.lua",
      [](auto& t) { t.Edit("kelvor_map.lua", "region = \"SOUTH_AMERICA\"", "region = \"ANTARCTICA\""); },
      "not ANTARCTICA" },
    { "RegionListsWrongCountries", "kelvor_map.lua",
      [](auto& t) {
          // Takes 59 out of the region's list and leaves the country's own entry alone, so the two
          // no longer agree.
          t.Edit("kelvor_map.lua", "battlegrounds = { 49, 55, 57, 58, 59 }", "battlegrounds = { 49, 55, 57, 58 }");
      },
      "region 4 (Africa) does not list exactly its battlegrounds" },
    { "CardMissing", "kelvor_cards.lua", [](auto& t) { t.Edit("kelvor_cards.lua", "Card { 8,", "Unused = {"); },
      "card 8 is missing" },
    { "CardSideMisspelt", "kelvor_cards.lua",
      [](auto& t) {
          // The title is part of the search text because Edit changes the first match, and the
          // side alone could match an earlier card.
          t.Edit("kelvor_cards.lua", "\"Socialist Governments\", side = \"USSR\"",
                 "\"Socialist Governments\", side = \"SOVIET\"");
      },
      "'side' must be one of the card_side names" },
    { "RemovalDisagreesWithTitle", "kelvor_cards.lua",
      [](auto& t) {
          // The title keeps its star while the flag turns false.
          t.Edit("kelvor_cards.lua", "\"Fidel*\", side = \"USSR\", ops = 2, period = \"EARLY\", removed = true",
                 "\"Fidel*\", side = \"USSR\", ops = 2, period = \"EARLY\", removed = false");
      },
      "card 8: 'removed' must match" },
    { "EventNamesNoCountry", "kelvor_promos.lua",
      [](auto& t) { t.Edit("kelvor_promos.lua", "country = 57", "country = 99"); },
      "card 122 event value 'country' names 99, which is no map country" },
    { "EventNamesNoRegion", "kelvor_cards.lua",
      [](auto& t) { t.Edit("kelvor_cards.lua", "region = \"WESTERN_EUROPE\"", "region = \"ATLANTIS\""); },
      "card 7 event value 'region' names no region: ATLANTIS" },
    { "PlaceholderDefined", "kelvor_promos.lua",
      [](auto& t) {
          t.Append("kelvor_promos.lua",
                   "\nCard { 115, \"PLACEHOLDER_005\", \"x\", side = \"US\", ops = 1, period = \"MID\", removed = "
                   "false }\n");
      },
      "card 115 is a placeholder" },
    { "CrisisInfluenceOffTheMap", "kelvor_ostrel.lua",
      [](auto& t) { t.Edit("kelvor_ostrel.lua", "{ \"USSR\", 16, 2 }", "{ \"USSR\", 2, 2 }"); },
      "must lie in 3 to 86, not 2" },
    { "ScenarioInfluenceOffTheMap", "kelvor_load.lua",
      [](auto& t) { t.Edit("kelvor_load.lua", "{ 7, 1, 0 },", "{ 88, 1, 0 },"); }, "must lie in 3 to 87, not 88" },
    { "ScenarioMissing", "kelvor_load.lua",
      [](auto& t) { t.Edit("kelvor_load.lua", "Scenario { 3, \"OSTREL\"", "Unused = { 3, \"OSTREL\""); },
      "scenario 3 is missing" },
    { "RunawayScript", "kelvor_promos.lua", [](auto& t) { t.Append("kelvor_promos.lua", "\nwhile true do end\n"); },
      "instruction budget exceeded" },
    { "MemoryHog", "kelvor_promos.lua",
      [](auto& t) { t.Append("kelvor_promos.lua", "\nlocal s = 'x' for i = 1, 40 do s = s .. s end\n"); }, "memory" },
    { "NoFileAccess", "kelvor_load.lua", [](auto& t) { t.Append("kelvor_load.lua", "\nio.open('/tmp/x', 'w')\n"); },
      "global 'io'" },
    { "NoOperatingSystem", "kelvor_load.lua", [](auto& t) { t.Append("kelvor_load.lua", "\nos.exit(1)\n"); },
      "global 'os'" },
    { "NoChunkLoading", "kelvor_load.lua", [](auto& t) { t.Append("kelvor_load.lua", "\nload('return 1')()\n"); },
      "global 'load'" },
    { "NoPatternMatching", "kelvor_load.lua",
      [](auto& t) { t.Append("kelvor_load.lua", "\nlocal found = ('aaaa'):find('a*b')\n"); }, "method 'find'" },
    { "BinaryChunk", "kelvor_cards.lua",
      [](auto& t) { WriteFile(t.m_Folder / "kelvor_cards.lua", std::string("\x1bLua\x54\x00", 6)); }, "binary" },
    { "DatabaseContainsItself", "load_database.lua",
      [](auto& t) { t.Append("kelvor_load.lua", "\nDatabase.cards[1].event = { loop = Database }\n"); },
      "nest too deep" },
    { "DatabaseReplaced", "load_database.lua", [](auto& t) { t.Append("kelvor_load.lua", "\nDatabase = 5\n"); },
      "must be a table" },
};

// Names each test after its row instead of its index, so the names must be unique and hold only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Scripts, BrokenScriptTest, ::testing::ValuesIn(k_BrokenScripts),
                         [](const auto& info) { return std::string(info.param.Name); });

// The validator also guards databases built in code.
TEST(RulesValidator, RefusesAnEmptyDatabase)
{
    EXPECT_NE(RulesValidator::Validate(RulesDatabase {}), "");
}

TEST(RulesValidator, AcceptsTheShippedDatabaseAndCatchesAOneSidedLink)
{
    // Stops here on a failed load, which has no database to dereference below.
    ASSERT_TRUE(kelvorlib::data::testing::ShippedResult().Ok());
    // A copy, since the shared result is const and serves the whole test program.
    RulesDatabase db = *kelvorlib::data::testing::ShippedResult().Database;
    EXPECT_EQ(RulesValidator::Validate(db), "");
    // Adds the link from 2 to 4 without the one from 4 back to 2.
    db.Countries[2].Neighbours.push_back(4);
    EXPECT_NE(RulesValidator::Validate(db).find("country 2 lists neighbour 4 but country 4 does not list 2"),
              std::string::npos);
}

}
