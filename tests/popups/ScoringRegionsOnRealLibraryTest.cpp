/*
 * Asks the real engine library, not a fake, whether the scoring popup's region numbers are its
 * own. A local game is started first, then each region is queried twice, once by its scoring card
 * and once by its number, and both records must name the same region. The adjacency rows are
 * checked along the way. The tests on the fake engine use the same pairs of region and card, so
 * this one ties their records to the library.
 */
#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"
#include "popups/ActionPopup_Scoring.h"
#include "tests/support/RealLibraryGame.h"

#include <gtest/gtest.h>

namespace popupstest {
namespace {

using engine::KelvorLib;
using Region = popups::ActionPopup_Scoring::ERegion;

// The scoring popup names regions as the library's region records do: each region's scoring card,
// and each region asked by its number, come back with the popup's number for that region.
TEST(ScoringRegionsOnRealLibrary, ThePopupsRegionNumbersAreTheLibrarys)
{
    testsupport::StartLocalGameOnRealLibrary(5);

    // The card numbers do not follow the region order: Europe, region 1, is scored by card 2 and
    // Asia, region 2, by card 1.
    const struct
    {
        int32_t card;
        Region region;
        bool bAdjacency;
    } cases[] = {
        { 2, Region::Europe, true },          { 1, Region::Asia, true },
        { 3, Region::MiddleEast, false },     { 79, Region::Africa, false },
        { 37, Region::CentralAmerica, true }, { 81, Region::SouthAmerica, false },
        { 38, Region::SoutheastAsia, false },
    };
    for (const auto& c : cases) {
        const auto number = static_cast<int32_t>(c.region);
        engine::RecordBuffer byCard(popups::ActionPopup_Scoring::k_maxDataSize);
        // Region 0 makes this a query by card. A return of 0 means that no record was written, so
        // the buffer is read just after this check.
        ASSERT_NE(KelvorLib::GetGameRegionScoreState(0, c.card, byCard.Data(), byCard.Size()), 0) << c.card;
        EXPECT_EQ(byCard.Read<engine::records::GameData::GameRegionScoreState>().score_region_index, number) << c.card;
        engine::RecordBuffer byRegion(popups::ActionPopup_Scoring::k_maxDataSize);
        // Card 0 makes this a query by region, and the record must lead back to the card the first
        // query used.
        ASSERT_NE(KelvorLib::GetGameRegionScoreState(number, 0, byRegion.Data(), byRegion.Size()), 0) << number;
        const auto record = byRegion.Read<engine::records::GameData::GameRegionScoreState>();
        EXPECT_EQ(record.score_region_index, number);
        EXPECT_EQ(record.score_card_number, c.card) << number;
        EXPECT_EQ(popups::ActionPopup_Scoring::HasAdjacencyRow(number), c.bAdjacency) << number;
    }
    // The started game belongs to the library and would outlast this test, so it is ended here.
    KelvorLib::ExitCurrentGame();
}

}
}
