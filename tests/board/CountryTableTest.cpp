/*
 * Pins the country table that the board is built on, comparing it with a hand-written copy of its
 * rows. CreateDefinitions fills a table reached through static calls, so the fixture builds it
 * before each test and the lookups by id follow. Beside the row-by-row comparison, the tests check
 * rules that hold across rows, such as links running both ways, and the names and widget paths
 * derived from a row. The last test builds the table a second time and expects equal contents.
 */
#include "board/CountryDefinitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using board::CountryDefinition;
using board::CountryDefinitions;
using board::ECountry;
using board::ECountryRegion;

class CountryTableTest : public ::testing::Test
{
protected:
    void SetUp() override { CountryDefinitions::CreateDefinitions(); }

    // For ids 0 to 87 only. Ids outside the table give null and are tested through GetDefinition
    // directly. EXPECT_NE is used because the ASSERT macros return without a value and so do not
    // compile in a function that returns a reference.
    static const CountryDefinition& Row(int id)
    {
        const CountryDefinition* row = CountryDefinitions::GetDefinition(id);
        EXPECT_NE(row, nullptr) << id;
        return *row;
    }
};

struct Expected
{
    int Id;
    const char* Name;
    const char* Prefab;
    // The number behind ECountryRegion, which reads as bits: 3 is 1 + 2 (Finland, Austria) and 12
    // is 4 + 8 (Japan, India), while Thailand has 4 alone. No row has 8 alone.
    int Region;
    bool Battleground;
    int Stability;
    // Order counts, since the whole list is compared: the USA row is 45, 67, 74, 3 and would fail
    // if sorted.
    std::vector<int> Neighbours;
};

// One row per id, in id order. Rows 0 to 2 have region 0, stability -1 and the prefab name "NONE";
// row 87 has a region and a prefab but borders only the USSR. As an example, row 16 is East
// Germany: region 2, a battleground, stability 3, next to 15, 14, 18 and 17. A new link has to go
// into both rows, here and in the table itself, or the check for links running both ways fails.
const Expected k_Countries[] = {
    { 0, "NONE", "NONE", 0, false, -1, { 0 } },
    { 1, "USSR", "NONE", 0, false, -1, { 7, 17, 21, 34, 48, 87 } },
    { 2, "USA", "NONE", 0, false, -1, { 45, 67, 74, 3 } },
    { 3, "Canada", "Country_Canada01", 1, false, 4, { 2, 4 } },
    { 4, "UK", "Country_UK01", 1, false, 5, { 3, 5, 9, 10 } },
    { 5, "Norway", "Country_Norway01", 1, false, 4, { 4, 6 } },
    { 6, "Sweden", "Country_Sweden01", 1, false, 4, { 5, 7, 8 } },
    { 7, "Finland", "Country_Finland01", 3, false, 4, { 6, 1 } },
    { 8, "Denmark", "Country_Denmark01", 1, false, 3, { 6, 15 } },
    { 9, "Benelux", "Country_Benelux01", 1, false, 3, { 4, 15 } },
    { 10, "France", "Country_France01", 1, true, 3, { 4, 15, 11, 12, 49 } },
    { 11, "Spain_Portugal", "Country_SpainPortugal01", 1, false, 2, { 10, 12, 50 } },
    { 12, "Italy", "Country_Italy01", 1, true, 2, { 10, 11, 14, 20, 13 } },
    { 13, "Greece", "Country_Greece01", 1, false, 2, { 12, 20, 22, 23 } },
    { 14, "Austria", "Country_Austria01", 3, false, 4, { 15, 16, 19, 12 } },
    { 15, "West Germany", "Country_WGermany01", 1, true, 4, { 10, 9, 8, 16, 14 } },
    { 16, "East Germany", "Country_EGermany01", 2, true, 3, { 15, 14, 18, 17 } },
    { 17, "Poland", "Country_Poland01", 2, true, 3, { 16, 18, 1 } },
    { 18, "Czechoslovakia", "Country_Czechoslovakia01", 2, false, 3, { 16, 17, 19 } },
    { 19, "Hungary", "Country_Hungary01", 2, false, 3, { 14, 18, 21, 20 } },
    { 20, "Yugoslavia", "Country_Yugoslavia01", 2, false, 3, { 12, 19, 13, 21 } },
    { 21, "Romania", "Country_Romania01", 2, false, 3, { 19, 20, 23, 1 } },
    { 22, "Bulgaria", "Country_Bulgaria01", 2, false, 3, { 13, 23 } },
    { 23, "Turkey", "Country_Turkey01", 1, false, 2, { 13, 22, 21, 28 } },
    { 24, "Libya", "Country_Libya01", 16, true, 2, { 51, 25 } },
    { 25, "Egypt", "Country_Egypt01", 16, true, 2, { 24, 26, 66 } },
    { 26, "Israel", "Country_Israel01", 16, true, 4, { 27, 28, 31, 25 } },
    { 27, "Lebanon", "Country_Lebanon01", 16, false, 1, { 26, 28, 31 } },
    { 28, "Syria", "Country_Syria01", 16, false, 2, { 26, 27, 23 } },
    { 29, "Iraq", "Country_Iraq01", 16, true, 3, { 31, 33, 32, 30 } },
    { 30, "Iran", "Country_Iran01", 16, true, 2, { 29, 34, 35 } },
    { 31, "Jordan", "Country_Jordan01", 16, false, 2, { 29, 26, 27, 33 } },
    { 32, "Gulf States", "Country_GulfStates01", 16, false, 3, { 29, 33 } },
    { 33, "Saudi Arabia", "Country_SaudiArabia01", 16, true, 3, { 29, 31, 32 } },
    { 34, "Afghanistan", "Country_Afghanistan01", 12, false, 2, { 1, 30, 35 } },
    { 35, "Pakistan", "Country_Pakistan01", 12, true, 2, { 34, 30, 36 } },
    { 36, "India", "Country_India01", 12, true, 3, { 35, 37 } },
    { 37, "Burma", "Country_Burma01", 4, false, 2, { 36, 38 } },
    { 38, "Laos_Cambodia", "Country_LaosCambodia01", 4, false, 1, { 37, 39, 40 } },
    { 39, "Thailand", "Country_Thailand01", 4, true, 2, { 38, 40, 41 } },
    { 40, "Vietnam", "Country_Vietnam01", 4, false, 1, { 38, 39 } },
    { 41, "Malaysia", "Country_Malaysia01", 4, false, 2, { 39, 43, 42 } },
    { 42, "Australia", "Country_Australia01", 12, false, 4, { 41 } },
    { 43, "Indonesia", "Country_Indonesia01", 4, false, 1, { 41, 44 } },
    { 44, "Philippines", "Country_Philippines01", 4, false, 2, { 43, 45 } },
    { 45, "Japan", "Country_Japan01", 12, true, 4, { 44, 46, 47, 2 } },
    { 46, "Taiwan", "Country_Taiwan01", 12, false, 3, { 45, 47 } },
    { 47, "South Korea", "Country_SKorea01", 12, true, 3, { 45, 46, 48 } },
    { 48, "North Korea", "Country_NKorea01", 12, true, 3, { 47, 1 } },
    { 49, "Algeria", "Country_Algeria01", 32, true, 2, { 50, 54, 51, 10 } },
    { 50, "Morocco", "Country_Morocco01", 32, false, 3, { 49, 52, 11 } },
    { 51, "Tunisia", "Country_Tunisia01", 32, false, 2, { 49, 24 } },
    { 52, "West African States", "Country_WestAfricanStates01", 32, false, 2, { 50, 53 } },
    { 53, "Ivory Coast", "Country_IvoryCoast01", 32, false, 2, { 52, 55 } },
    { 54, "Saharan States", "Country_SaharanStates01", 32, false, 1, { 49, 55 } },
    { 55, "Nigeria", "Country_Nigeria01", 32, true, 1, { 53, 54, 56 } },
    { 56, "Cameroon", "Country_Cameroon01", 32, false, 1, { 55, 57 } },
    { 57, "Zaire", "Country_Zaire01", 32, true, 1, { 56, 58, 61 } },
    { 58, "Angola", "Country_Angola01", 32, true, 1, { 57, 60, 59 } },
    { 59, "South Africa", "Country_SouthAfrica01", 32, true, 3, { 58, 60 } },
    { 60, "Botswana", "Country_Botswana01", 32, false, 2, { 58, 59, 61 } },
    { 61, "Zimbabwe", "Country_Zimbabwe01", 32, false, 1, { 57, 60, 62 } },
    { 62, "SE African States", "Country_SEAfricanStates01", 32, false, 1, { 61, 63 } },
    { 63, "Kenya", "Country_Kenya01", 32, false, 2, { 62, 64 } },
    { 64, "Somalia", "Country_Somalia01", 32, false, 2, { 63, 65 } },
    { 65, "Ethiopia", "Country_Ethiopia01", 32, false, 1, { 64, 66 } },
    { 66, "Sudan", "Country_Sudan01", 32, false, 1, { 65, 25 } },
    { 67, "Mexico", "Country_Mexico01", 64, true, 2, { 68, 2 } },
    { 68, "Guatemala", "Country_Guatemala01", 64, false, 1, { 67, 69, 70 } },
    { 69, "El Salvador", "Country_ElSalvador01", 64, false, 1, { 68, 70 } },
    { 70, "Honduras", "Country_Honduras01", 64, false, 2, { 68, 69, 71, 73 } },
    { 71, "Costa Rica", "Country_CostaRica01", 64, false, 3, { 70, 73, 72 } },
    { 72, "Panama", "Country_Panama01", 64, true, 2, { 71, 77 } },
    { 73, "Nicaragua", "Country_Nicaragua01", 64, false, 1, { 71, 74, 70 } },
    { 74, "Cuba", "Country_Cuba01", 64, true, 3, { 73, 75, 2 } },
    { 75, "Haiti", "Country_Haiti01", 64, false, 1, { 74, 76 } },
    { 76, "Dominican Republic", "Country_DominicanRep01", 64, false, 1, { 75 } },
    { 77, "Colombia", "Country_Colombia01", 128, false, 1, { 72, 78, 86 } },
    { 78, "Ecuador", "Country_Ecuador01", 128, false, 2, { 77, 79 } },
    { 79, "Peru", "Country_Peru01", 128, false, 2, { 78, 84, 80 } },
    { 80, "Chile", "Country_Chile01", 128, true, 3, { 79, 81 } },
    { 81, "Argentina", "Country_Argentina01", 128, true, 2, { 80, 82, 83 } },
    { 82, "Uruguay", "Country_Uruguay01", 128, false, 2, { 81, 83, 85 } },
    { 83, "Paraguay", "Country_Paraguay01", 128, false, 2, { 81, 82, 84 } },
    { 84, "Bolivia", "Country_Bolivia01", 128, false, 2, { 79, 83 } },
    { 85, "Brazil", "Country_Brazil01", 128, true, 2, { 82, 86 } },
    { 86, "Venezuela", "Country_Venezuela01", 128, true, 2, { 77, 85 } },
    { 87, "Chinese Civil War", "Country_China01", 12, false, 3, { 1 } },
};

TEST_F(CountryTableTest, EveryRowAsListed)
{
    // The loop runs over the expected rows, so a row dropped from the list would simply go
    // unchecked; the count guards against that.
    ASSERT_EQ(std::size(k_Countries), 88u);
    for (const Expected& want : k_Countries) {
        const CountryDefinition& row = Row(want.Id);
        EXPECT_EQ(row.CountryName, want.Name) << want.Id;
        EXPECT_EQ(row.PrefabName, want.Prefab) << want.Id;
        EXPECT_EQ(static_cast<int>(row.Region), want.Region) << want.Id;
        EXPECT_EQ(row.bIsBattleground, want.Battleground) << want.Id;
        EXPECT_EQ(row.Stability, want.Stability) << want.Id;
        // Turned into plain numbers so that the list can be compared with the expected one and a
        // failure prints ids.
        std::vector<int> neighbours;
        for (ECountry neighbour : row.AdjacentCountries)
            neighbours.push_back(static_cast<int>(neighbour));
        EXPECT_EQ(neighbours, want.Neighbours) << want.Id;
    }
    // The first id past either end gives null, not a neighbouring row.
    EXPECT_EQ(CountryDefinitions::GetDefinition(88), nullptr);
    EXPECT_EQ(CountryDefinitions::GetDefinition(-1), nullptr);
}

TEST_F(CountryTableTest, InvariantsOfTheData)
{
    int battlegrounds = 0;
    for (int id = 0; id < CountryDefinitions::k_RowCount; ++id) {
        const CountryDefinition& row = Row(id);
        battlegrounds += row.bIsBattleground ? 1 : 0;
        for (ECountry neighbour : row.AdjacentCountries) {
            // A link must be listed from both sides: Canada (3) lists 2 and 4, and rows 2 and 4
            // both list 3. Row 0 lists only itself and so meets the rule on its own.
            const auto& back = Row(static_cast<int>(neighbour)).AdjacentCountries;
            EXPECT_NE(std::find(back.begin(), back.end(), static_cast<ECountry>(id)), back.end())
                << id << " lists " << static_cast<int>(neighbour) << " but not the other way";
        }
        // Rows 0 to 2 stay out because their stability of -1 and prefab name "NONE" would fail
        // these checks; 87 lies past the range too.
        if (id >= 3 && id <= 86) {
            EXPECT_GE(row.Stability, 1) << id;
            EXPECT_LE(row.Stability, 5) << id;
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(row.PrefabName.rfind("Country_", 0), 0u) << id;
            EXPECT_EQ(row.PrefabName.substr(row.PrefabName.size() - 2), "01") << id;
        }
    }
    // By id: 5 from 10 to 17, 6 from 24 to 33, 6 from 35 to 48, 5 from 49 to 59, 3 from 67 to 74
    // and 4 from 80 to 86.
    EXPECT_EQ(battlegrounds, 29);
    EXPECT_EQ(Row(0).AdjacentCountries, std::vector<ECountry> { ECountry::NONE });
    // Enumerator values serve as row ids. With 3, 86 and 87 pinned, an enumerator slipped in
    // between would shift the later ones and be noticed here.
    EXPECT_EQ(static_cast<int>(ECountry::CANADA), 3);
    EXPECT_EQ(static_cast<int>(ECountry::VENEZUELA), 86);
    EXPECT_EQ(static_cast<int>(ECountry::CHINESECIVILWAR), 87);
    // Two names for one value, so a switch cannot have a case for both.
    EXPECT_EQ(ECountry::US, ECountry::USA);
    EXPECT_EQ(ECountry::FIRST, ECountry::USSR);
}

TEST_F(CountryTableTest, DisplayNames)
{
    // The underscore of the stored name becomes a slash for display, as in rows 11 and 38, and
    // other names stay as they are. Id 0 is a real row and gives "NONE", while ids outside the
    // table give an empty string.
    const std::pair<int, const char*> cases[] = {
        { 11, "Spain/Portugal" },
        { 38, "Laos/Cambodia" },
        { 87, "Chinese Civil War" },
        { 15, "West Germany" },
        { 0, "NONE" },
        { -1, "" },
        { 88, "" },
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(CountryDefinitions::GetCountryDisplayName(id), name) << id;
}

TEST_F(CountryTableTest, WidgetPaths)
{
    const std::string root = "/MapCanvas/Map/GameMap/CountryWidgets/";
    struct Case
    {
        int Id;
        bool UsePrefabName;
        std::string Path;
    };
    // A path is the root, a folder chosen by region, then the prefab name or the country name.
    // Several region values share a folder: 1, 2 and 3 (rows 15, 16 and 7) lead to Europe, 4 and
    // 12 (rows 39 and 42) to Asia. Region 0 gives "none". Row 11 keeps its underscore here, since
    // a slash would read as one more path level. An id without a row gives an empty path.
    const Case cases[] = {
        { 15, true, root + "Europe/Country_WGermany01" },
        { 15, false, root + "Europe/West Germany" },
        { 7, true, root + "Europe/Country_Finland01" },
        { 14, false, root + "Europe/Austria" },
        { 16, false, root + "Europe/East Germany" },
        { 42, true, root + "Asia/Country_Australia01" },
        { 39, true, root + "Asia/Country_Thailand01" },
        { 87, true, root + "Asia/Country_China01" },
        { 1, true, root + "none/NONE" },
        { 1, false, root + "none/USSR" },
        { 26, false, root + "MiddleEast/Israel" },
        { 57, false, root + "Africa/Zaire" },
        { 74, false, root + "CentralAmerica/Cuba" },
        { 11, false, root + "Europe/Spain_Portugal" },
        { 86, true, root + "SouthAmerica/Country_Venezuela01" },
        { 88, true, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountryDefinitions::GetPathName(c.Id, c.UsePrefabName), c.Path) << c.Id;
}

TEST_F(CountryTableTest, RebuildReplacesTheTableWithAnEqualOne)
{
    // The pointer to row 0 is used as the start of an array, so the rows must lie next to each
    // other in id order. They are copied because the rebuild may replace the storage behind this
    // pointer.
    const CountryDefinition* first = CountryDefinitions::GetDefinition(0);
    const std::vector<CountryDefinition> before(first, first + CountryDefinitions::k_RowCount);
    CountryDefinitions::CreateDefinitions();
    // Fetched anew for the same reason; the first pointer is not used after the rebuild.
    const CountryDefinition* second = CountryDefinitions::GetDefinition(0);
    for (int id = 0; id < CountryDefinitions::k_RowCount; ++id)
        EXPECT_EQ(second[id], before[id]) << id;
}

}
