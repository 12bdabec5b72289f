/*
 * Plays the crisis phase through the library's entry points, with the local player as the USSR and
 * the computer as the US. Each crisis takes a bid and then a commit, after which the driver pumps
 * until the local player has a new list. The tests compare three views of the same phase: the
 * option list, the log of events gathered by the driver, and the crisis record read on request.
 * Positions in the event log prove the order in which things were shown.
 */
#include "tests/kelvorlib/api/LibraryDriver.h"

#include "engine/KelvorLib.h"
#include "engine/RecordBuffer.h"
#include "engine/records/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvorlib::api::test {

namespace {

using engine::KelvorLib;
using engine::records::EChooseSidesMethod;
using engine::records::SelectionHint;
using CrisisRecord = engine::records::GameData::CrisisCardResolutionState;
using EventType = engine::records::GameEvent::EventType;
using PlayerType = LibraryDriver::PlayerType;
namespace Events = engine::records::GameEvent;

// The last of the five statecraft cards the USSR is offered, 229 to 233. It adds 0 to the roll,
// and it returns to the hand after use.
constexpr int32_t k_UssrDummy = 233;
constexpr int32_t k_UssrPlayer = LibraryDriver::k_PlayerIds[0];
constexpr int32_t k_UsPlayer = LibraryDriver::k_PlayerIds[1];

// The crisis record as the front end reads it: into a 512-byte buffer; nullopt when the call says none.
std::optional<CrisisRecord> ReadCrisis()
{
    engine::RecordBuffer buffer(512);
    // The call's result is checked before the buffer is read, so a record is never made from a
    // buffer the library did not fill.
    if (KelvorLib::GetCrisisCardResolutionState(buffer.Data(), buffer.Size()) == 0)
        return std::nullopt;
    return buffer.Read<CrisisRecord>();
}

// The local player (USSR) against the computer in the crisis phase.
class CrisisEntryPointTest : public ::testing::Test
{
protected:
    void StartOstrel(uint32_t seed)
    {
        engine::records::GameParameters parameters;
        parameters.scenario = engine::records::EScenario::OSTREL;
        // Fixes the sides: the creator, in the first seat, gets the USSR, so k_UssrPlayer is the
        // local player in these tests.
        parameters.chooseSidesMethod = EChooseSidesMethod::CREATORUSSR;
        m_Driver.StartGame(parameters, seed, PlayerType::PlayerType_Local, PlayerType::PlayerType_AI);
        ASSERT_TRUE(m_Driver.PumpUntilDecision());
    }
    // Bids the card, commits and pumps until the next list of the local player.
    void BidAndCommit(int32_t card)
    {
        // A failed assertion here leaves only this helper, so a caller that must not go on has to
        // check for it, as the loop over six crises does.
        const std::optional<int32_t> position = m_Driver.Find(SelectionHint::SELECT_STATECRAFT_CARD, card);
        ASSERT_TRUE(position.has_value()) << card;
        m_Driver.Select(*position);
        ASSERT_TRUE(m_Driver.PumpUntilDecision());
        // Selecting a card does not finish the bid: the library must now be asking for the commit,
        // and nothing resolves until it is given.
        ASSERT_TRUE(m_Driver.CommitAsked());
        m_Driver.Commit();
        ASSERT_TRUE(m_Driver.PumpCommitting());
    }
    template <typename Record>
    std::vector<std::pair<int, Record>> Find(EventType type, std::size_t from = 0) const
    {
        // Each record is paired with its index in the whole log, even when the search starts at
        // from. Indexes from different calls can therefore be compared to see which event came
        // first.
        std::vector<std::pair<int, Record>> found;
        const auto& events = m_Driver.Events();
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i].m_Type == type)
                found.emplace_back(static_cast<int>(i), Record::Read(events[i].m_Record));
        return found;
    }

    LibraryDriver m_Driver;
};

TEST_F(CrisisEntryPointTest, NoRecordOutsideACrisisPhase)
{
    m_Driver.StartGame(5, EChooseSidesMethod::CREATORUSSR);
    ASSERT_TRUE(m_Driver.PumpUntilDecision());
    // In a standard game the entry point must report that there is no record, not hand out an
    // empty one.
    EXPECT_FALSE(ReadCrisis().has_value());
}

TEST_F(CrisisEntryPointTest, PhaseOpensWithTheFirstCrisisAndAStatecraftList)
{
    StartOstrel(3);
    const auto begins = Find<Events::Ostrel>(EventType::Ostrel);
    ASSERT_EQ(begins.size(), 1u);
    // The same event type marks both ends of the phase: begin is nonzero at the opening and 0 at
    // the close.
    EXPECT_NE(begins[0].second.begin, 0);
    const auto cards = Find<Events::OstrelCrisisCard>(EventType::OstrelCrisisCard);
    ASSERT_EQ(cards.size(), 1u);
    const int32_t crisis = cards[0].second.crisis_card_instance_id;
    EXPECT_GE(crisis, 241);
    EXPECT_LE(crisis, 246);
    // Both statecraft slots start face down: one reveal flag of 0 per player, after the card.
    const auto flags = Find<Events::SetStatecraftCardRevealed>(EventType::SetStatecraftCardRevealed);
    ASSERT_EQ(flags.size(), 2u);
    for (const auto& [index, flag] : flags) {
        EXPECT_GT(index, cards[0].first);
        EXPECT_EQ(flag.revealed, 0);
    }
    EXPECT_EQ(flags[0].second.player_index, k_UssrPlayer);
    EXPECT_EQ(flags[1].second.player_index, k_UsPlayer);

    std::vector<int32_t> ids;
    for (const engine::records::GameOption& option : m_Driver.List()) {
        EXPECT_EQ(option.selectionHint, SelectionHint::SELECT_STATECRAFT_CARD);
        EXPECT_EQ(option.isHidden, 0);
        ids.push_back(option.selectionID);
    }
    // Compares order as well as content, so the cards must be listed by rising id.
    EXPECT_EQ(ids, (std::vector<int32_t> { 229, 230, 231, 232, 233 }));

    const std::optional<CrisisRecord> record = ReadCrisis();
    ASSERT_TRUE(record.has_value());
    // The index counts from 1 and names the crisis under way, while the resolved count below is
    // still 0.
    EXPECT_EQ(record->crisis_result_index, 1);
    EXPECT_EQ(record->crisis_card_instance_id, crisis);
    // A 0 stands for no card bid yet.
    EXPECT_EQ(record->statecraft_card_ussr, 0);
    EXPECT_EQ(record->statecraft_card_usa, 0);
    EXPECT_EQ(record->statecraft_cards_revealed, 0);
    EXPECT_EQ(record->resolved_crisis_card_count, 0);
}

// A bid waits for its commit with the card on the record; the computer's bid then reveals both
// cards, rolls and resolves, and the next crisis comes up.
TEST_F(CrisisEntryPointTest, BidRevealRollAndRecord)
{
    StartOstrel(3);
    const int32_t first = Find<Events::OstrelCrisisCard>(EventType::OstrelCrisisCard)[0].second.crisis_card_instance_id;
    // Marks the end of the log before the bid, so that the searches below see only what the bid
    // and its commit caused.
    const std::size_t before = m_Driver.Events().size();
    const std::optional<int32_t> position = m_Driver.Find(SelectionHint::SELECT_STATECRAFT_CARD, k_UssrDummy);
    ASSERT_TRUE(position.has_value());
    m_Driver.Select(*position);
    ASSERT_TRUE(m_Driver.PumpUntilDecision());
    ASSERT_TRUE(m_Driver.CommitAsked());
    // The chosen card is on the record before the commit, while the next check shows that no roll
    // has been made.
    EXPECT_EQ(ReadCrisis()->statecraft_card_ussr, k_UssrDummy);
    EXPECT_TRUE(Find<Events::CrisisCardRoll>(EventType::CrisisCardRoll, before).empty());
    m_Driver.Commit();
    ASSERT_TRUE(m_Driver.PumpCommitting());

    const auto rolls = Find<Events::CrisisCardRoll>(EventType::CrisisCardRoll, before);
    ASSERT_EQ(rolls.size(), 1u);
    const Events::CrisisCardRoll roll = rolls[0].second;
    EXPECT_EQ(roll.crisis_result_index, 1);
    EXPECT_EQ(roll.crisis_card_instance_id, first);
    EXPECT_EQ(roll.modifier_ussr, 0); // the dummy
    EXPECT_GE(roll.modifier_usa, 0);
    EXPECT_LE(roll.modifier_usa, 2);
    // The sum is held between 1 and 6. A die roll of 5 with modifiers 0 and 2 gives 7 and counts
    // as 6; a roll of 3 with 0 and 1 gives 4 and stays.
    EXPECT_EQ(roll.final_result, std::clamp(roll.die_roll + roll.modifier_ussr + roll.modifier_usa, 1, 6));

    // Both cards are shown before the roll, and the next crisis comes after it.
    const auto shown = Find<Events::SetStatecraftCardRevealed>(EventType::SetStatecraftCardRevealed, before);
    std::vector<int32_t> revealedBeforeRoll;
    // Flags of 0 turn a slot face down, so only nonzero ones count as a reveal, and only if they
    // precede the roll. The expected list also fixes their order, USSR before US.
    for (const auto& [index, flag] : shown)
        if (flag.revealed != 0 && index < rolls[0].first)
            revealedBeforeRoll.push_back(flag.player_index);
    EXPECT_EQ(revealedBeforeRoll, (std::vector<int32_t> { k_UssrPlayer, k_UsPlayer }));
    const auto next = Find<Events::OstrelCrisisCard>(EventType::OstrelCrisisCard, before);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_GT(next[0].first, rolls[0].first);
    EXPECT_NE(next[0].second.crisis_card_instance_id, first);

    const std::optional<CrisisRecord> record = ReadCrisis();
    ASSERT_TRUE(record.has_value());
    // The record has moved on to the second crisis with empty bids, while the first is kept at
    // position 0 of the resolved lists.
    EXPECT_EQ(record->crisis_result_index, 2);
    EXPECT_EQ(record->crisis_card_instance_id, next[0].second.crisis_card_instance_id);
    EXPECT_EQ(record->statecraft_card_ussr, 0);
    EXPECT_EQ(record->statecraft_cards_revealed, 0);
    EXPECT_EQ(record->resolved_crisis_card_count, 1);
    EXPECT_EQ(record->resolved_crisis_card_instance_id[0], first);
    EXPECT_EQ(record->resolved_crisis_card_result[0], roll.final_result);
    // The dummy is back in the hand for the next bid.
    EXPECT_TRUE(m_Driver.Find(SelectionHint::SELECT_STATECRAFT_CARD, k_UssrDummy).has_value());
}

// After the sixth crisis the phase ends: the record keeps the six results for the result panel
// and names no crisis card; a game resumed from a save made during the phase shows the same.
TEST_F(CrisisEntryPointTest, PhaseEndsWithSixResultsThatSurviveAResume)
{
    StartOstrel(9);
    for (int crisis = 1; crisis <= 6; ++crisis) {
        SCOPED_TRACE(crisis);
        // Stops the test at the first failed bid; without the macro the loop would go on after the
        // helper had returned early. The front card is taken because any offered card will do.
        ASSERT_NO_FATAL_FAILURE(BidAndCommit(m_Driver.List().front().selectionID));
    }
    const auto ends = Find<Events::Ostrel>(EventType::Ostrel);
    // One event from the opening and one from the close. The last roll must lie before the second.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1].second.begin, 0);
    const auto rolls = Find<Events::CrisisCardRoll>(EventType::CrisisCardRoll);
    ASSERT_EQ(rolls.size(), 6u);
    EXPECT_LT(rolls.back().first, ends[1].first);

    const std::optional<CrisisRecord> record = ReadCrisis();
    ASSERT_TRUE(record.has_value());
    // With no crisis left the card id falls back to 0, but the record itself is still given out.
    EXPECT_EQ(record->crisis_card_instance_id, 0);
    ASSERT_EQ(record->resolved_crisis_card_count, 6);
    std::vector<int32_t> seen;
    for (int i = 0; i < 6; ++i) {
        // Result i belongs to roll i, so the record must keep the crises in the order they were
        // played.
        EXPECT_EQ(record->resolved_crisis_card_instance_id[i], rolls[i].second.crisis_card_instance_id);
        EXPECT_EQ(record->resolved_crisis_card_result[i], rolls[i].second.final_result);
        seen.push_back(record->resolved_crisis_card_instance_id[i]);
    }
    // The order of the crises is not fixed, so the ids are sorted before the comparison, which
    // shows that each of the six came up exactly once.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int32_t> { 241, 242, 243, 244, 245, 246 }));
    // The standard set-up follows: the USSR's free placements.
    ASSERT_FALSE(m_Driver.List().empty());
    EXPECT_EQ(m_Driver.List().front().selectionHint, SelectionHint::PLACE_INFLUENCE_COUNTRY);

    ASSERT_FALSE(m_Driver.Saves().empty());
    const LibraryDriver::Save save = m_Driver.Saves().front();
    // Fewer than six selections had been made, so at least one crisis was still open when this
    // save was written.
    ASSERT_LT(save.m_Selections, 6);
    m_Driver.Resume(save.m_Blob, save.m_Summary.worldDataVersion);
    ASSERT_TRUE(m_Driver.PumpUntilDecision());
    const std::optional<CrisisRecord> resumed = ReadCrisis();
    ASSERT_TRUE(resumed.has_value());
    // The resumed game is back inside the phase: a crisis is named again and fewer than six are
    // resolved.
    EXPECT_NE(resumed->crisis_card_instance_id, 0);
    EXPECT_LT(resumed->resolved_crisis_card_count, 6);
    // The rolls were copied out of the log before the resume, so the saved results are checked
    // against those of the first run.
    for (int i = 0; i < resumed->resolved_crisis_card_count; ++i)
        EXPECT_EQ(resumed->resolved_crisis_card_result[i], rolls[i].second.final_result);
    EXPECT_EQ(m_Driver.List().front().selectionHint, SelectionHint::SELECT_STATECRAFT_CARD);
}

}

}
