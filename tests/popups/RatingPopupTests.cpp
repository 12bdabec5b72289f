/*
 * Drives the online rating popup against a faked engine whose game result can be withheld,
 * delivered or changed. The fixture fixes the current game id, and Result stores a result record
 * under that id for the popup to read. One test runs the wait for a late answer step by step; the
 * other has the answer ready from the start and puts an unknown user in one entry.
 */
#include "PopupTableFixture.h"

#include "engine/records/NetworkRecords.h"
#include "popups/DetailsPopup_OnlinePlayerRating.h"

namespace popupstest {
namespace {

using engine::records::NetworkGameResultData;
using popups::DetailsPopup_OnlinePlayerRating;

constexpr int64_t k_GameID = 77;

// The online rating popup of the game scene; the USSR player 123 and the US player 456.
class RatingPopupTest : public PopupTable
{
protected:
    RatingPopupTest()
    {
        m_Rating = Popup<DetailsPopup_OnlinePlayerRating>(EPopups::DETAILS_REMATCH);
        m_Fake.SetResult("GetCurrentGameID", {}, k_GameID);
    }
    // The US entry comes first and the USSR entry second, and userID ties an entry to its side.
    // Passing another usUser therefore leaves the US player without an entry while the USSR one
    // still matches.
    void Result(uint32_t ussrBefore, uint32_t ussrAfter, uint32_t usBefore, uint32_t usAfter,
                uint32_t usUser = k_USPlayer)
    {
        NetworkGameResultData result;
        result.result_player_data[0] = { .userID = usUser, .initialRating = usBefore, .updatedRating = usAfter };
        result.result_player_data[1]
            = { .userID = k_USSRPlayer, .initialRating = ussrBefore, .updatedRating = ussrAfter };
        m_Fake.SetRecord("NetworkGetGameResultData", { k_GameID }, result);
    }
    std::string Text(const std::string& path) const { return TextOf(*m_Rating, "Panel/" + path); }
    bool Visible(const std::string& path) const { return Shown(*m_Rating, "Panel/" + path); }

    DetailsPopup_OnlinePlayerRating* m_Rating { nullptr };
};

TEST_F(RatingPopupTest, TheRatingsWaitForTheServerAndShowOnceItAnswers)
{
    ASSERT_NE(m_Rating, nullptr);
    // A return of 0 means that there is no result yet, so the popup opens with the names but blank
    // ratings and asks again on later steps.
    m_Fake.SetResult("NetworkGetGameResultData", { k_GameID }, 0);
    std::vector<std::pair<int32_t, int32_t>> arrived;
    // The callback reads the old ratings as it runs, so the pair compared at the end also proves
    // that they are stored before the call.
    m_Rating->m_OnRatingsArrived = [&] { arrived.emplace_back(m_Rating->m_USSR_OldRating, m_Rating->m_USA_OldRating); };
    m_Rating->UpdateDisplay();
    m_Popups->SetPopup(EPopups::DETAILS_REMATCH);
    EXPECT_EQ(Text("USSR/Name"), "Ivan");
    EXPECT_EQ(Text("USA/Name"), "Sam");
    EXPECT_EQ(Text("USSR/Before/Value"), "");
    EXPECT_EQ(m_Rating->m_USSR_OldRating, 0);
    Step(3);
    EXPECT_FALSE(m_Rating->HasPlayerRating());

    Result(1500, 1484, 1400, 1400);
    m_Fake.SetResult("NetworkGetGameResultData", { k_GameID }, 1);
    Step();
    EXPECT_TRUE(m_Rating->HasPlayerRating());
    EXPECT_EQ(Text("USSR/Before/Value"), "1500");
    EXPECT_EQ(Text("USSR/After/Value"), "1484");
    // The change is shown without a sign: 1484 - 1500 is -16, the text reads 16 and the Down mark
    // carries the direction. An unchanged 1400 gives 0 and neither mark.
    EXPECT_EQ(Text("USSR/Change/Value"), "16");
    EXPECT_TRUE(Visible("USSR/Down"));
    EXPECT_FALSE(Visible("USSR/Up"));
    EXPECT_EQ(Text("USA/Change/Value"), "0");
    EXPECT_FALSE(Visible("USA/Up"));
    EXPECT_FALSE(Visible("USA/Down"));
    EXPECT_EQ(m_Rating->m_USSR_OldRating, 1500);
    EXPECT_EQ(m_Rating->m_USA_OldRating, 1400);

    // Polling stops once the result is shown; the controller hears of it once, with the ratings.
    const size_t asked = m_Fake.Calls("NetworkGetGameResultData").size();
    Step(3);
    EXPECT_EQ(m_Fake.Calls("NetworkGetGameResultData").size(), asked);
    EXPECT_EQ(arrived, (std::vector<std::pair<int32_t, int32_t>> { { 1500, 1400 } }));
}

TEST_F(RatingPopupTest, AnEntryOfSomeoneElseIsIgnored)
{
    Result(1200, 1216, 1300, 1290, 999);
    m_Rating->UpdateDisplay();
    m_Popups->SetPopup(EPopups::DETAILS_REMATCH);
    // One matching entry is enough for the popup to count as rated; the side without a match keeps
    // blank text and an old rating of 0.
    EXPECT_TRUE(m_Rating->HasPlayerRating());
    EXPECT_EQ(Text("USSR/After/Value"), "1216");
    EXPECT_TRUE(Visible("USSR/Up"));
    EXPECT_EQ(Text("USA/After/Value"), "");
    EXPECT_EQ(m_Rating->m_USA_OldRating, 0);
}

}
}
