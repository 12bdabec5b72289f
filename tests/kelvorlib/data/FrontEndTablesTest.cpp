#include "ShippedScripts.h"

#include "board/CountryDefinitions.h"
#include "cards/KelvorCardDefinitions.h"

#include <gtest/gtest.h>

#include <algorithm>

// Both sides of the library boundary number countries and cards the same way and keep their own
// tables; these tests hold the rules scripts to the front end's tables.
namespace {

using namespace kelvorlib::data;
using FrontEndTables = kelvorlib::data::testing::ShippedScripts;

std::vector<int> SortedIds(const std::vector<board::ECountry>& countries)
{
    std::vector<int> ids;
    for (board::ECountry country : countries)
        ids.push_back(static_cast<int>(country));
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(FrontEndTables, MapMatchesTheCountryTable)
{
    board::CountryDefinitions::CreateDefinitions();
    ASSERT_EQ(m_Db.Countries.size(), static_cast<std::size_t>(board::CountryDefinitions::k_RowCount));
    for (int id = 1; id < board::CountryDefinitions::k_RowCount; ++id) {
        const board::CountryDefinition& row = *board::CountryDefinitions::GetDefinition(id);
        const CountryData& country = m_Db.Countries[id];
        EXPECT_EQ(country.Id, id);
        EXPECT_EQ(country.Name, row.CountryName) << id;
        EXPECT_EQ(country.RegionFlags, static_cast<int>(row.Region)) << id;
        EXPECT_EQ(country.Battleground, row.bIsBattleground) << id;
        EXPECT_EQ(country.Stability, row.Stability) << id;
        std::vector<int> neighbours = country.Neighbours;
        std::sort(neighbours.begin(), neighbours.end());
        EXPECT_EQ(neighbours, SortedIds(row.AdjacentCountries)) << id;
    }
}

TEST_F(FrontEndTables, CardsMatchTheCardTable)
{
    using Definition = cards::KelvorCardDefinition;
    cards::KelvorCardDefinitions::CreateDefinitions();
    for (int number = 1; number < cards::KelvorCardDefinitions::k_RowCount; ++number) {
        const Definition& row = *cards::KelvorCardDefinitions::GetCardDefinition(number);
        const CardData* card = m_Db.Card(number);
        if (row.CardType == Definition::E_CARDTYPE_NONE) {
            EXPECT_EQ(card, nullptr) << number;
            continue;
        }
        ASSERT_NE(card, nullptr) << number;
        // The rules' kind and side use the card table's numbering.
        EXPECT_EQ(static_cast<int>(card->Kind), static_cast<int>(row.CardType)) << number;
        EXPECT_EQ(static_cast<int>(card->Side), static_cast<int>(row.Faction)) << number;
        EXPECT_EQ(card->Operations, row.OperationsPoints) << number;
        EXPECT_EQ(card->Title, row.Name) << number;
    }
}

}
