/*
 * Runs the log strip inside the game table scene over a fake library whose turn log is written
 * record by record. SetLog stores the records and their count, queues an update event and steps
 * the table, after which a test reads the strip back. ItemNames gives the items the log holds,
 * while ShownNames gives what is active in the grid, so a collapsed turn differs between the two.
 * Tests that count library calls clear the fake's call list first, so that earlier updates do not
 * count.
 */
#include "PopupTableFixture.h"

#include "board/hud/HUD_Lower.h"
#include "engine/records/GameData.h"
#include "engine/records/GameEvent.h"
#include "popups/GameLog.h"
#include "popups/GameLogItem.h"

#include <algorithm>

namespace popupstest {
namespace {

namespace GameEvent = engine::records::GameEvent;
using engine::records::GameData::GameTurnLogEntry;
using EventType = engine::records::GameEvent::EventType;
using support::FakeKelvorLib;

// The data is taken unsigned so that callers can pack several small numbers into it with shifts,
// then stored in the record's signed field.
GameTurnLogEntry Entry(EventType type, int32_t s = 0, int32_t t = 0, uint32_t d = 0)
{
    return { static_cast<int32_t>(type), s, t, static_cast<int32_t>(d) };
}

// A round's first entry: round in the low byte of the data, turn in the next.
GameTurnLogEntry Round(int32_t player, int32_t card, uint32_t round, uint32_t turn)
{
    // Round 1 of turn 2 packs as 1 + 512 = 513. Round 0 stands for the headline phase.
    return Entry(EventType::LogBeginActionRound, player, card, round | (turn << 8));
}

// The game log strip in the lower bar of the game scene, over the library's turn log as the fake
// holds it.
class GameLogStripTest : public PopupTable
{
protected:
    GameLogStripTest()
    {
        m_Log = Find<popups::GameLog>("/uGui_HUD/HUD_Lower/LogTray");
        m_Lower = Find<hud::HUD_Lower>("/uGui_HUD/HUD_Lower");
    }
    // Sets the library's turn log to these records and tells the table it changed.
    void SetLog(const std::vector<std::vector<GameTurnLogEntry>>& records)
    {
        for (size_t i = 0; i < records.size(); ++i)
            m_Fake.SetRecordList("GetGameTurnLogBuffer", { static_cast<int64_t>(i) }, records[i]);
        // The records and the count must both be in place before Step, because that is when the
        // table handles the event and the strip reads the log.
        m_Fake.SetResult("GetGameTurnLogCount", {}, static_cast<int64_t>(records.size()));
        m_Fake.QueueEvents({ FakeKelvorLib::Encode(GameEvent::LogUpdated { .update_count = 1 }) });
        Step();
    }
    // Includes items hidden behind a collapsed turn, in log order. A lost item shows up as
    // "<gone>", so a comparison fails with a readable name.
    std::vector<std::string> ItemNames() const
    {
        std::vector<std::string> names;
        for (const auto& item : m_Log->GetItems())
            names.push_back(item.Get() != nullptr ? item->m_LogItemName->GetText() : "<gone>");
        return names;
    }
    // What the strip shows, left to right.
    std::vector<std::string> ShownNames() const
    {
        std::vector<std::string> names;
        // Items and turn headers are children of the same grid, so child order is display order.
        // Each child's own active flag is read, so the result does not depend on whether the tray
        // is open.
        const SceneObject* grid = m_Log->m_grid.Get();
        for (size_t i = 0; i < grid->GetChildCount(); ++i) {
            const SceneObject* child = grid->GetChild(i);
            if (child->IsActiveSelf())
                names.push_back(child->GetComponent<popups::GameLogItem>()->m_LogItemName->GetText());
        }
        return names;
    }
    // Returns null when no header stands for the turn, so callers assert on the result before
    // using it.
    popups::GameLogItem* Header(int32_t turn) const
    {
        for (const auto& header : m_Log->GetTurnHeaders())
            if (header.Get() != nullptr && header->turnNumber() == turn)
                return header.Get();
        return nullptr;
    }
    // One full turn and the start of the next: setup, headline, a round each, the clean-up, turn 2.
    static std::vector<std::vector<GameTurnLogEntry>> FullTurn()
    {
        // Each inner list is one library record and becomes one item. The fifth record has no
        // round entry and so carries no turn number of its own.
        return {
            { Entry(EventType::LogReportSides, k_USSRPlayer, k_USPlayer, 0) },
            { Round(k_USSRPlayer, 0, 0, 1), Entry(EventType::LogRevealHeadline, k_USSRPlayer, 126),
              Entry(EventType::LogRevealHeadline, k_USPlayer, 104) },
            { Round(k_USSRPlayer, 108, 1, 1), Entry(EventType::LogBeginOps, 0, 3, 0),
              Entry(EventType::LogInfluenceChange, 40, 0, 2u | (3u << 8) | (1u << 16)), Entry(EventType::LogEndOps) },
            { Round(k_USPlayer, 126, 1, 1), Entry(EventType::LogBeginCardEvent, 0, 126),
              Entry(EventType::LogEndCardEvent) },
            { Entry(EventType::LogMilitaryOps, 0, 0), Entry(EventType::LogDefconLevel, 5, 4) },
            { Round(k_USSRPlayer, 0, 0, 2), Entry(EventType::LogRevealHeadline, k_USSRPlayer, 104) },
        };
    }

    // Borrowed from the scene, not owned. Each test asserts that m_Log is not null before using
    // it.
    popups::GameLog* m_Log { nullptr };
    hud::HUD_Lower* m_Lower { nullptr };
};

TEST_F(GameLogStripTest, TheLogButtonSwapsTheHandRowForTheLog)
{
    ASSERT_NE(m_Log, nullptr);
    ASSERT_NE(m_Lower, nullptr);
    SceneObject* tray = m_Log->GetObject();
    SceneObject* hand = m_World.Find("/uGui_HUD/HUD_Lower/HandRow");
    EXPECT_FALSE(tray->IsActiveSelf());
    EXPECT_TRUE(hand->IsActiveSelf());
    // The click goes through the button's own OnClick, so the scene's wiring is tested along with
    // the swap.
    m_World.Find("/uGui_HUD/HUD_Lower/LogButton")->GetComponent<platform::ui::Button>()->OnClick.Invoke();
    EXPECT_TRUE(tray->IsActiveSelf());
    EXPECT_FALSE(hand->IsActiveSelf());
    m_World.Find("/uGui_HUD/HUD_Lower/HandButton")->GetComponent<platform::ui::Button>()->OnClick.Invoke();
    EXPECT_FALSE(tray->IsActiveSelf());
    EXPECT_TRUE(hand->IsActiveSelf());
}

TEST_F(GameLogStripTest, AFullTurnFilesItsItemsUnderOneHeaderAndNamesTheCleanUp)
{
    ASSERT_NE(m_Log, nullptr);
    SetLog(FullTurn());
    EXPECT_EQ(ItemNames(),
              (std::vector<std::string> { "SETUP", "Turn 1, Headline Phase", "Turn 1, USSR AR1", "Turn 1, US AR1",
                                          "Turn 1, Cleanup", "Turn 2, Headline Phase" }));
    // Six records bring two headers, one for each headline phase. Headers are kept apart from the
    // items.
    ASSERT_EQ(m_Log->GetTurnHeaders().size(), 2u);
    ASSERT_NE(Header(1), nullptr);
    ASSERT_NE(Header(2), nullptr);
    EXPECT_EQ(Header(1)->m_LogItemName->GetText(), "TURN 1");
    EXPECT_EQ(Header(1)->m_LogItemDesc->GetText(), "Click to Expand");
    // The clean-up record holds no turn, so the 1 has to come from the items before it.
    EXPECT_EQ(m_Log->GetItems()[4]->turnNumber(), 1);
    // Turn 2 on display: turn 1 gives way to its header, which stands where its turn begins.
    EXPECT_EQ(m_Log->GetDisplayTurn(), 2);
    EXPECT_EQ(ShownNames(), (std::vector<std::string> { "SETUP", "TURN 1", "Turn 2, Headline Phase" }));

    // Opening turn 1 makes it the display turn, and turn 2 collapses to its header in exchange.
    // The setup item belongs to neither turn and stays visible both times.
    Header(1)->ToggleOpen();
    EXPECT_EQ(m_Log->GetDisplayTurn(), 1);
    EXPECT_EQ(ShownNames(),
              (std::vector<std::string> { "SETUP", "Turn 1, Headline Phase", "Turn 1, USSR AR1", "Turn 1, US AR1",
                                          "Turn 1, Cleanup", "TURN 2" }));
    // Index 2 is the USSR's first action round, whose operations entry has kind 0 and value 3,
    // hence "Place Influence (3 Ops):".
    popups::GameLogItem& round = *m_Log->GetItems()[2];
    EXPECT_EQ(round.m_LogItemDesc->GetText(), "Fidel*");
    EXPECT_NE(round.m_LogItemDetail->GetText().find("Place Influence (3 Ops):"), std::string::npos);
    // The tray starts hidden, so it is brought up before the item is opened and the snapshot
    // taken.
    m_Lower->OnClickDisplayLog();
    round.ToggleOpen();
    EXPECT_TRUE(round.IsOpen());
    Snapshot("log-strip-full-turn");
    round.ToggleOpen();
    EXPECT_FALSE(round.IsOpen());
}

TEST_F(GameLogStripTest, ARefreshRendersTheNewestItemAgainAndOnlyWhatFollows)
{
    ASSERT_NE(m_Log, nullptr);
    std::vector<std::vector<GameTurnLogEntry>> log = FullTurn();
    // Cuts the log off after the USSR's first round, which makes record 2 the newest item.
    log.resize(3);
    SetLog(log);
    ASSERT_EQ(m_Log->GetItems().size(), 3u);
    m_Fake.ClearCalls();
    log = FullTurn();
    log.resize(5);
    SetLog(log);
    std::vector<int64_t> asked;
    for (const auto& call : m_Fake.Calls("GetGameTurnLogBuffer"))
        asked.push_back(call.Int(0));
    // Record 2 was the newest at the last update and may have gained entries since, so it is read
    // again. Records 3 and 4 are new, and 0 and 1 are left alone.
    EXPECT_EQ(asked, (std::vector<int64_t> { 2, 3, 4 }));
    EXPECT_EQ(m_Log->GetItems().size(), 5u);
}

TEST_F(GameLogStripTest, ARebuildReadsTheGameChoicesAndEachPlayerOnce)
{
    ASSERT_NE(m_Log, nullptr);
    std::vector<std::vector<GameTurnLogEntry>> log = FullTurn();
    // Every setup and bidding report names both players.
    for (int i = 0; i < 3; ++i) {
        log.push_back({ Entry(EventType::LogReportSides, k_USSRPlayer, k_USPlayer, 0) });
        log.push_back({ Entry(EventType::LogBiddingResult, k_USSRPlayer, k_USPlayer, 0) });
    }
    SetLog(log);
    ASSERT_EQ(m_Log->GetItems().size(), log.size());
    m_Fake.ClearCalls();
    m_Log->ResetGameLog();
    ASSERT_EQ(m_Log->GetItems().size(), log.size());
    EXPECT_EQ(m_Fake.Calls("GetGameTurnLogBuffer").size(), log.size());
    // The log holds four setup reports, one from FullTurn and three added above, yet the
    // parameters are fetched once for the whole rebuild.
    EXPECT_EQ(m_Fake.Calls("GetGameParameters").size(), 1u);
    std::vector<int64_t> players;
    // Seven records name both players, but each player may be looked up once. The order of the
    // lookups does not matter, hence the sort.
    for (const auto& call : m_Fake.Calls("GetGamePlayerInfo"))
        players.push_back(call.Int(0));
    std::sort(players.begin(), players.end());
    // Sorted: the USSR's id is the lower.
    EXPECT_EQ(players, (std::vector<int64_t> { k_USSRPlayer, k_USPlayer }));
    EXPECT_NE(m_Log->GetItems().back()->m_LogItemDetail->GetDisplayedText().find(" bids "), std::string::npos);
}

TEST_F(GameLogStripTest, PlayerNamesReachTheLogEscaped)
{
    ASSERT_NE(m_Log, nullptr);
    // The name has to be set before the log, since the item's text is built when the update is
    // handled.
    SetPlayerName(k_USSRPlayer, "<b>Ivan</b>");
    SetLog({ { Entry(EventType::LogBiddingResult, k_USSRPlayer, k_USPlayer, 0) } });
    const std::string detail = m_Log->GetItems()[0]->m_LogItemDetail->GetText();
    EXPECT_EQ(detail.find("<b>"), std::string::npos) << detail;
    // GetText gives the text with its markup and GetDisplayedText what the player sees. The tag
    // must be absent from the first and appear as literal characters in the second.
    EXPECT_NE(m_Log->GetItems()[0]->m_LogItemDetail->GetDisplayedText().find("<b>Ivan</b> bids"), std::string::npos);
}

}
}
