#include "tests/kelvorlib/api/LibraryDriver.h"

#include "engine/KelvorLib.h"
#include "engine/records/TutorialAIStep.h"

#include <gtest/gtest.h>

namespace kelvorlib::api::test {

namespace {

using engine::KelvorLib;
using engine::records::SelectionHint;
using engine::records::TutorialAIStep;
using EventType = engine::records::GameEvent::EventType;
using H = SelectionHint;

struct Row
{
    int m_Row;
    SelectionHint m_Hint;
    uint16_t m_Id;
    uint16_t m_Skip { 0 };
};

// The tutorial step table's rows that the front end hands to the library, in table order.
const std::vector<uint16_t> k_DrawOrder {
    114, 123, 124, 102, 122, 108, 109, 113, 116, 118, 105, 127, 104, 120, 125, 112
};
const std::vector<uint8_t> k_Dice { 4, 1, 3, 4, 2, 5, 2, 5 };
const std::vector<Row> k_SetupRows {
    { 22, H::PLACE_INFLUENCE_COUNTRY, 15 }, { 23, H::PLACE_INFLUENCE_COUNTRY, 15 },
    { 24, H::PLACE_INFLUENCE_COUNTRY, 15 }, { 25, H::PLACE_INFLUENCE_COUNTRY, 12 },
    { 26, H::PLACE_INFLUENCE_COUNTRY, 12 }, { 27, H::PLACE_INFLUENCE_COUNTRY, 13 },
    { 28, H::PLACE_INFLUENCE_COUNTRY, 23 },
};
const std::vector<Row> k_OpponentRows {
    { 16, H::PLACE_INFLUENCE_COUNTRY, 17 },
    { 17, H::PLACE_INFLUENCE_COUNTRY, 17 },
    { 18, H::PLACE_INFLUENCE_COUNTRY, 17 },
    { 19, H::PLACE_INFLUENCE_COUNTRY, 14 },
    { 20, H::PLACE_INFLUENCE_COUNTRY, 20 },
    { 21, H::PLACE_INFLUENCE_COUNTRY, 22 },
    { 39, H::SELECT_HEADLINE_EVENT, 114 },
    { 72, H::PLACE_INFLUENCE_COUNTRY, 14 },
    { 73, H::PLACE_INFLUENCE_COUNTRY, 18 },
    { 74, H::PLACE_INFLUENCE_COUNTRY, 19 },
    { 75, H::PLACE_INFLUENCE_COUNTRY, 21 },
    { 80, H::PLAY_EVENT_CARD, 124 },
    { 81, H::SELECT_OPERATIONS_INFLUENCE, 124 },
    { 87, H::OPERATIONS_INFLUENCE_COUNTRY, 12 },
    { 114, H::PLAY_EVENT_CARD, 122 },
    { 115, H::SELECT_OPERATIONS_INFLUENCE, 122 },
    { 117, H::OPERATIONS_INFLUENCE_COUNTRY, 30 },
    { 118, H::OPERATIONS_INFLUENCE_COUNTRY, 10 },
    { 170, H::PLAY_EVENT_CARD, 109 },
    { 171, H::SELECT_OPERATIONS_COUP, 109 },
    { 172, H::SELECT_COUP_COUNTRY, 10 },
    { 191, H::PLAY_EVENT_CARD, 116 },
    { 192, H::SELECT_PLAY_EVENT, 116 },
    { 193, H::CHOOSE_EFFECT, 0, 1 },
    { 194, H::PLACE_INFLUENCE_COUNTRY, 20 },
    { 195, H::PLACE_INFLUENCE_COUNTRY, 20 },
    { 196, H::PLACE_INFLUENCE_COUNTRY, 18 },
    { 197, H::PLACE_INFLUENCE_COUNTRY, 18 },
    { 198, H::PLACE_INFLUENCE_COUNTRY, 16 },
    { 218, H::PLAY_EVENT_CARD, 106 },
    { 219, H::SELECT_OPERATIONS_INFLUENCE, 106 },
    { 220, H::OPERATIONS_INFLUENCE_COUNTRY, 31 },
    { 221, H::OPERATIONS_INFLUENCE_COUNTRY, 30 },
    { 222, H::OPERATIONS_INFLUENCE_COUNTRY, 29 },
    { 223, H::OPERATIONS_INFLUENCE_COUNTRY, 29 },
    { 241, H::PLAY_EVENT_CARD, 125 },
    { 242, H::SELECT_OPERATIONS_COUP, 125 },
    { 243, H::SELECT_COUP_COUNTRY, 30 },
};
// The user rows as library choices: a pair of rows that opens a popup and then sends is one.
const std::vector<Row> k_UserChoices {
    { 40, H::SELECT_HEADLINE_EVENT, 123 },
    { 48, H::PLACE_INFLUENCE_COUNTRY, 23 },
    { 53, H::PLACE_INFLUENCE_COUNTRY, 13 },
    { 55, H::PLACE_INFLUENCE_COUNTRY, 12 },
    { 57, H::PLACE_INFLUENCE_COUNTRY, 15 },
    { 59, H::PLACE_INFLUENCE_COUNTRY, 10 },
    { 61, H::PLACE_INFLUENCE_COUNTRY, 9 },
    { 63, H::PLACE_INFLUENCE_COUNTRY, 11 },
    { 96, H::PLAY_EVENT_CARD, 108 },
    { 97, H::SELECT_OPERATIONS_COUP, 108 },
    { 103, H::SELECT_COUP_COUNTRY, 28 },
    { 122, H::MATCH_INFLUENCE_COUNTRY, 20 },
    { 157, H::PLAY_EVENT_CARD, 127 },
    { 158, H::SELECT_OPERATIONS_INFLUENCE, 127 },
    { 159, H::OPERATIONS_INFLUENCE_COUNTRY, 10 },
    { 161, H::OPERATIONS_INFLUENCE_COUNTRY, 10 },
    { 163, H::OPERATIONS_INFLUENCE_COUNTRY, 10 },
    { 166, H::OPERATIONS_INFLUENCE_COUNTRY, 27 },
    { 188, H::PLAY_SCORING_CARD, 102 },
    { 202, H::PLAY_EVENT_CARD, 120 },
    { 203, H::SELECT_OPERATIONS_REALIGNMENT, 120 },
    { 207, H::SELECT_REALIGNMENT_COUNTRY, 74 },
    { 212, H::SELECT_REALIGNMENT_COUNTRY, 74 },
    { 232, H::PLAY_EVENT_CARD, 113 },
    { 236, H::SELECT_SPACE_RACE, 113 },
    { 257, H::PLAY_EVENT_CARD, 112 },
    { 258, H::SELECT_RESOLVE_OPPONENT_EVENT, 112 },
    { 261, H::PLAY_EVENT_CARD_REVEALED, 112 },
    { 262, H::SELECT_OPERATIONS_INFLUENCE, 112 },
    { 264, H::OPERATIONS_INFLUENCE_COUNTRY, 41 },
    { 267, H::OPERATIONS_INFLUENCE_COUNTRY, 43 },
};

std::vector<TutorialAIStep> Steps(const std::vector<Row>& rows)
{
    std::vector<TutorialAIStep> steps;
    for (const Row& row : rows)
        steps.push_back({ .selectionHint = row.m_Hint, .selectionID = row.m_Id, .skipOptionCount = row.m_Skip });
    return steps;
}

std::vector<std::pair<SelectionHint, uint16_t>> Reported(const std::vector<LibraryDriver::Event>& events,
                                                         std::size_t from)
{
    std::vector<std::pair<SelectionHint, uint16_t>> reported;
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].m_Type == EventType::TutorialAISelectedOption) {
            const auto record = engine::records::GameEvent::TutorialAISelectedOption::Read(events[i].m_Record);
            reported.emplace_back(record.selection_hint, record.selection_id);
        }
    return reported;
}

std::vector<std::pair<SelectionHint, uint16_t>> ExpectedReports()
{
    std::vector<std::pair<SelectionHint, uint16_t>> expected;
    for (const Row& row : k_OpponentRows)
        if (row.m_Row >= 39)
            expected.emplace_back(row.m_Hint, row.m_Id);
    return expected;
}

class TutorialTest : public ::testing::Test
{
protected:
    // Makes the user rows' choices from first up to end, as the tutorial's player does; false when
    // a row's option is not offered.
    bool ChooseUserRows(std::size_t first, std::size_t end = k_UserChoices.size())
    {
        for (std::size_t i = first; i < end; ++i) {
            const Row& row = k_UserChoices[i];
            const auto position = m_Driver.PumpCommitting() ? m_Driver.Find(row.m_Hint, row.m_Id) : std::nullopt;
            EXPECT_TRUE(position.has_value()) << "row " << row.m_Row << " is not offered";
            if (!position)
                return false;
            m_Driver.Select(*position);
            if (row.m_Hint == H::PLAY_SCORING_CARD)
                m_Driver.Commit();
        }
        // Turn 2 begins after the last US round of turn 1.
        m_Driver.PumpCommitting();
        return true;
    }

    void SetUp() override
    {
        using engine::records::AppPlayerData;
        engine::records::GameParameters parameters;
        parameters.chooseSidesMethod = engine::records::EChooseSidesMethod::CREATORUS;
        std::array<AppPlayerData, 2> players = LibraryDriver::Players(AppPlayerData::PlayerType::PlayerType_Local,
                                                                      AppPlayerData::PlayerType::PlayerType_AI);
        players[0].name = "USA";
        players[1].name = "USSR";
        players[1].aiDifficultyLevel = AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Tutorial;
        players[1].userAvatars = players[0].userAvatars = { 1, 2 };
        KelvorLib::StartTutorial(parameters, players, 1, Steps(k_SetupRows), Steps(k_OpponentRows), k_DrawOrder,
                                 k_Dice);
    }

    std::vector<int32_t> Hand(int32_t type) const
    {
        std::array<int32_t, 147> ids {};
        const int32_t n = KelvorLib::GetInstanceList(KelvorLib::GetLocalPlayerIndex(), type, ids.data(), 147);
        return { ids.begin(), ids.begin() + n };
    }

    LibraryDriver m_Driver;
};

}

TEST_F(TutorialTest, SetUpAndDealAreDoneWhenTheLoadCompletes)
{
    EXPECT_EQ(KelvorLib::GetIsTutorialGame(), 1);
    m_Driver.Update();
    EXPECT_EQ(m_Driver.Influence(17, 0), 3);
    EXPECT_EQ(m_Driver.Influence(15, 1), 3);
    EXPECT_EQ(m_Driver.Influence(12, 1), 2);
    EXPECT_EQ(Hand(3), (std::vector<int32_t> { 114, 124, 122, 109, 116, 105, 104, 125 }));
    EXPECT_EQ(Hand(4), (std::vector<int32_t> { 123, 102, 108, 113, 118, 127, 120, 112 }));
    for (const LibraryDriver::Event& event : m_Driver.Events())
        EXPECT_NE(event.m_Type, EventType::TutorialAISelectedOption);
}

TEST_F(TutorialTest, OffersEveryUserRowAndReportsEveryScriptedChoice)
{
    ASSERT_TRUE(ChooseUserRows(0));
    EXPECT_EQ(Reported(m_Driver.Events(), 0), ExpectedReports());

    // The scripted dice, one value per die in roll order.
    std::vector<int32_t> dice;
    for (const LibraryDriver::Event& event : m_Driver.Events()) {
        if (event.m_Type == EventType::CoupRoll)
            dice.push_back(engine::records::GameEvent::CoupRoll::Read(event.m_Record).roll);
        if (event.m_Type == EventType::Realignment) {
            const auto roll = engine::records::GameEvent::Realignment::Read(event.m_Record);
            dice.insert(dice.end(), { roll.USSR_roll_result, roll.US_roll_result });
        }
        if (event.m_Type == EventType::SpaceRaceRoll)
            dice.push_back(engine::records::GameEvent::SpaceRaceRoll::Read(event.m_Record).roll);
    }
    EXPECT_EQ(dice, (std::vector<int32_t> { 4, 1, 3, 4, 2, 5, 2, 5 }));
}

TEST_F(TutorialTest, ResumesWithItsScriptWhereItWasSaved)
{
    ASSERT_TRUE(ChooseUserRows(0, 12));
    ASSERT_FALSE(m_Driver.Saves().empty());
    const LibraryDriver::Save save = m_Driver.Saves().back();
    ASSERT_GT(save.m_Selections, 0);

    KelvorLib::ExitCurrentGame();
    m_Driver.Resume(save.m_Blob, save.m_Summary.worldDataVersion);
    EXPECT_EQ(KelvorLib::GetIsTutorialGame(), 1);
    const std::size_t resumedAt = m_Driver.Events().size();
    ASSERT_TRUE(ChooseUserRows(static_cast<std::size_t>(save.m_Selections)));
    const auto reported = Reported(m_Driver.Events(), resumedAt);
    const auto expected = ExpectedReports();
    ASSERT_FALSE(reported.empty());
    ASSERT_LE(reported.size(), expected.size());
    EXPECT_TRUE(
        std::equal(reported.begin(), reported.end(), expected.end() - static_cast<std::ptrdiff_t>(reported.size())));
}

}
