/*
 * Checks how a record of log entries becomes the text of one log item: its name, description,
 * colour, turn and detail. No scene or library is involved, because player, card and country names
 * come in through the callbacks of GameLogNames, which Names fills with small tables. Entry builds
 * a record entry and Detail renders a single one, so the large table can compare one line at a
 * time. The later tests cover what depends on a whole record or on the game's settings: naming,
 * headlines, the setup report, bids and the order of lines.
 */
#include "engine/records/GameEvent.h"
#include "popups/GameLogText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace popupstest {
namespace {

using engine::records::GameData::GameTurnLogEntry;
using engine::records::GameEvent::EventType;
using popups::GameLogItemText;
using popups::GameLogNames;
using popups::GameLogText;

// Some entry types name a side by these ids, as headlines and discards do. Others use 0 for the
// USSR and 1 for the US, as influence changes and military operations do, so a new case must use
// the form its type expects.
constexpr int32_t k_USSRPlayer = 123;
constexpr int32_t k_USPlayer = 456;

// Stands in for the game's name lookups. Countries are keyed by the number in the entry, but cards
// by a number 100 lower: an entry with 126 ends up at key 26, "CIA Created".
GameLogNames Names()
{
    GameLogNames names;
    names.isUSSR = [](int32_t playerID) { return playerID == k_USSRPlayer; };
    names.cardName = [](int32_t number) {
        static const std::map<int32_t, std::string> cards { { 6, "The China Card" },
                                                            { 26, "CIA Created" },
                                                            { 4, "Duck and Cover" } };
        const auto found = cards.find(number);
        // An unknown card gives an empty name, which the case with card 999 relies on: its line is
        // "Event: " with nothing after it.
        return found != cards.end() ? found->second : std::string();
    };
    names.countryName = [](int32_t country) {
        static const std::map<int32_t, std::string> countries { { 11, "Spain/Portugal" },
                                                                { 64, "Iran" },
                                                                { 40, "Cuba" } };
        const auto found = countries.find(country);
        return found != countries.end() ? found->second : std::string();
    };
    // The second name is already escaped. The renderer has to pass it through as it is, since
    // escaping it again would turn "&lt;" into "&amp;lt;" and break the expected texts.
    names.playerName
        = [](int32_t playerID) { return playerID == k_USSRPlayer ? std::string("Ivan") : std::string("Jane &lt;3"); };
    // The setup report takes its players from these two ids, not from the entry, which holds zeros
    // there in the setup test.
    names.ussrPlayerID = k_USSRPlayer;
    names.usPlayerID = k_USPlayer;
    return names;
}

// The data is unsigned so that a case can set bit 31, as the coup reroll does. The cast keeps the
// bit pattern.
GameTurnLogEntry Entry(EventType type, int32_t s = 0, int32_t t = 0, uint32_t d = 0)
{
    return { static_cast<int32_t>(type), s, t, static_cast<int32_t>(d) };
}

// Renders a record made of just this entry, so the result holds that entry's lines and nothing
// else. The entry is passed as a pointer and a count of one.
std::string Detail(const GameTurnLogEntry& entry, const GameLogNames& names = Names())
{
    return GameLogText::Render({ &entry, 1 }, names).detail;
}

// Every entry type with the fields that change its wording.
TEST(GameLogText, EachEntryTypeReadsAsItsLine)
{
    // Many entries pack several numbers into the data, one per byte. For an influence change the
    // low byte is the amount, with bit 7 set for a removal, and the next two bytes are the totals,
    // the third byte printed first. So 1 with 0x80, 0 and 4 reads "US -1 in Spain/Portugal
    // [4][0]".
    const struct
    {
        const char* what;
        // A coup packs stability, modifier, operations and die from the low byte up, with bit 15
        // making the modifier negative and bit 31 marking a reroll. A realignment packs the US
        // modifier, the US die, the USSR modifier and the USSR die, with bit 23 as the USSR
        // modifier's sign: 3 with -2 gives 1, and 5 with +1 gives 6. A modifier of zero is left
        // out of the text.
        GameTurnLogEntry entry;
        // Compared as a whole, line ends included. Several cases sit on a limit: a coup that comes
        // to 0 fails (1 + 2 - 1 - 2 = 0), a war total equal to the number needed wins (5 - 1 = 4),
        // a space race roll equal to the limit succeeds, and a trap roll of 4 escapes while 5 does
        // not. An unchanged DEFCON level reads as degrading.
        const char* detail;
    } cases[] = {
        { "begin turn", Entry(EventType::LogBeginTurn, 1, 2, 3), "" },
        { "end turn", Entry(EventType::LogEndTurn), "" },
        { "end round", Entry(EventType::LogEndActionRound), "" },
        { "card event", Entry(EventType::LogBeginCardEvent, 0, 126), "Event: CIA Created\n" },
        { "end event", Entry(EventType::LogEndCardEvent), "\n" },
        { "end ops", Entry(EventType::LogEndOps), "\n" },
        { "ops influence", Entry(EventType::LogBeginOps, 0, 3, 0), "Place Influence (3 Ops):\n" },
        { "ops coup", Entry(EventType::LogBeginOps, 0, 2, 1), "Coup (2 Ops):\n" },
        { "ops realign", Entry(EventType::LogBeginOps, 0, 1, 2), "Realignment (1 Ops):\n" },
        { "ops space", Entry(EventType::LogBeginOps, 0, 4, 3), "Space Race (4 Ops):\n" },
        { "ops unknown kind", Entry(EventType::LogBeginOps, 0, 4, 9), "Operations (4 Ops):\n" },
        { "influence USSR add", Entry(EventType::LogInfluenceChange, 40, 0, 2u | (3u << 8) | (1u << 16)),
          "USSR +2 in Cuba [1][3]\n" },
        { "influence US remove", Entry(EventType::LogInfluenceChange, 11, 1, 1u | 0x80u | (0u << 8) | (4u << 16)),
          "US -1 in Spain/Portugal [4][0]\n" },
        { "headline", Entry(EventType::LogRevealHeadline, k_USPlayer, 104), "US Headlines Duck and Cover\n" },
        // Die 4, operations 3, +1, stability 2: 4 + 3 + 1 - 4 = 4.
        { "coup success", Entry(EventType::LogCoupResult, 0, 64, 2u | (1u << 8) | (3u << 16) | (4u << 24)),
          "Target: Iran\nSUCCESS: 4 [ + 3 (+1)  - 2x2 = 4 ]\n" },
        { "coup failure no modifier", Entry(EventType::LogCoupResult, 0, 64, 3u | (1u << 16) | (2u << 24)),
          "Target: Iran\nFAILURE: 2 [ + 1 - 2x3 = -3 ]\n" },
        { "coup reroll negative modifier",
          Entry(EventType::LogCoupResult, 0, 64, 1u | (1u << 8) | (1u << 15) | (2u << 16) | (1u << 24) | (1u << 31)),
          "REROLL! FAILURE: 1 [ + 2 (-1)  - 2x1 = 0 ]\n" },
        { "realignment modifiers",
          Entry(EventType::LogRealignmentResult, 40, 0, 1u | (5u << 8) | (2u << 16) | 0x800000u | (3u << 24)),
          "Target: Cuba\nUSSR rolls 3 (-2) = 1\nUS rolls 5 (+1) = 6\n" },
        { "realignment plain", Entry(EventType::LogRealignmentResult, 40, 0, (6u << 8) | (1u << 24)),
          "Target: Cuba\nUSSR rolls 1\nUS rolls 6\n" },
        { "war equal is victory", Entry(EventType::LogWarResult, 0, 64, 4u | (1u << 8) | (1u << 15) | (5u << 16)),
          "War in Iran\nVICTORY: 5 (-1)  >= 4\n" },
        { "war defeat", Entry(EventType::LogWarResult, 0, 64, 4u | (3u << 16)), "War in Iran\nDEFEAT: 3 < 4\n" },
        { "military ops", Entry(EventType::LogMilitaryOps, 1, 3), "US Military Ops to 3\n" },
        { "military ops USSR", Entry(EventType::LogMilitaryOps, 0, 5), "USSR Military Ops to 5\n" },
        { "defcon improves", Entry(EventType::LogDefconLevel, 4, 3), "DEFCON improves to 4\n" },
        { "defcon equal degrades", Entry(EventType::LogDefconLevel, 3, 3), "DEFCON degrades to 3\n" },
        { "vp US gains", Entry(EventType::LogVPTrack, 2, -3), "US gains 5 VP. Score is US 2.\n" },
        { "vp none", Entry(EventType::LogVPTrack, 2, 2), "No VP awarded. Score is US 2.\n" },
        { "vp USSR to even", Entry(EventType::LogVPTrack, 0, 1), "USSR gains 1 VP. Score is even.\n" },
        { "vp USSR ahead", Entry(EventType::LogVPTrack, -4, -1), "USSR gains 3 VP. Score is USSR 4.\n" },
        { "space equal succeeds", Entry(EventType::LogSpaceRaceResult, 0, 3, 3),
          "Die roll: 3 -- Success! (Needed 3 or less)\n" },
        { "space fails", Entry(EventType::LogSpaceRaceResult, 0, 5, 4), "Die roll: 5 -- Failed! (Needed 4 or less)\n" },
        { "space advance", Entry(EventType::LogSpaceRaceAdvance, k_USSRPlayer, 2),
          "USSR advances to 2 in the Space Race.\n" },
        { "discard", Entry(EventType::LogDiscard, k_USPlayer, 126), "US discards CIA Created\n" },
        { "no discard", Entry(EventType::LogDiscard, k_USSRPlayer, 0), "USSR has no cards to discard\n" },
        { "in play", Entry(EventType::LogCardInPlayStatus, 126, 0, 1), "CIA Created is now in play.\n" },
        { "out of play", Entry(EventType::LogCardInPlayStatus, 126, 0, 0), "CIA Created is no longer in play.\n" },
        { "cancel", Entry(EventType::LogCancelAction), "Action Cancelled.\n" },
        { "reveal", Entry(EventType::LogRevealCard, k_USSRPlayer, 106), "USSR reveals The China Card\n" },
        { "no reveal", Entry(EventType::LogRevealCard, k_USPlayer, 0), "US has no cards to reveal\n" },
        { "additional card", Entry(EventType::LogPlayAdditionalCard, k_USPlayer, 104), "US plays Duck and Cover\n" },
        { "trap remains", Entry(EventType::LogTrapResult, k_USSRPlayer, 126, 5),
          "USSR discards CIA Created\nTrap Roll: 5 > 4 -- Trap Remains in Effect\n" },
        { "trap escaped", Entry(EventType::LogTrapResult, k_USPlayer, 126, 4),
          "US discards CIA Created\nTrap Roll: 4 <= 4 -- Trap Escaped\n" },
        { "grain sales played", Entry(EventType::LogGrainSalesResult, k_USPlayer, 104, 1),
          "USSR reveals Duck and Cover from hand\nUS plays Duck and Cover\n" },
        { "grain sales returned", Entry(EventType::LogGrainSalesResult, k_USPlayer, 104, 0),
          "USSR reveals Duck and Cover from hand\nUS returns Duck and Cover to USSR\n" },
        { "grain sales empty", Entry(EventType::LogGrainSalesResult, k_USSRPlayer, 0, 0),
          "US has no cards in hand to reveal\n" },
        { "chernobyl asia", Entry(EventType::LogChernobyl, k_USPlayer, 12), "US chooses Asia\n" },
        { "chernobyl unknown", Entry(EventType::LogChernobyl, k_USPlayer, 5), "US chooses " },
        { "chernobyl none", Entry(EventType::LogChernobyl, k_USPlayer, 0), "" },
        { "olympics names the opponent", Entry(EventType::LogOlympics, k_USSRPlayer, 1),
          "US chooses to participate in the Olympics\n" },
        { "olympics boycott", Entry(EventType::LogOlympics, k_USPlayer, 0), "USSR chooses to boycott the Olympics\n" },
        { "reshuffle", Entry(EventType::LogReshuffle), "*RESHUFFLE*\n" },
        { "unknown type", GameTurnLogEntry { 140, 0, 0, 0 }, "UNKNOWN LOG ENTRY, TYPE: 140\n" },
        { "card outside the table", Entry(EventType::LogBeginCardEvent, 0, 999), "Event: \n" },
    };
    // An expectation rather than an assertion, so one wrong line does not hide the rest. The label
    // tells which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(Detail(c.entry), c.detail) << c.what;
}

TEST(GameLogText, ActionRoundsNameAndColourTheItem)
{
    // Round 2 sits in the low byte and turn 3 in the next, so the data is 2 + 768 = 770.
    const GameTurnLogEntry round = Entry(EventType::LogBeginActionRound, k_USPlayer, 126, 2u | (3u << 8));
    const GameLogItemText us = GameLogText::Render({ &round, 1 }, Names());
    EXPECT_EQ(us.name, "Turn 3, US AR2");
    EXPECT_EQ(us.desc, "CIA Created");
    // The colour gives the side: 1 for the US, -1 for the USSR and 0 for neither, as in a headline
    // phase.
    EXPECT_EQ(us.colour, 1);
    EXPECT_EQ(us.turn, 3);
    // An ordinary round asks for no turn header. A headline item does.
    EXPECT_FALSE(us.headlineTurn);

    // Turn 10 has a byte to itself, so a turn of two digits does not run into the round number.
    const GameTurnLogEntry ussr = Entry(EventType::LogBeginActionRound, k_USSRPlayer, 104, 7u | (10u << 8));
    EXPECT_EQ(GameLogText::Render({ &ussr, 1 }, Names()).colour, -1);
    EXPECT_EQ(GameLogText::Render({ &ussr, 1 }, Names()).name, "Turn 10, USSR AR7");
}

TEST(GameLogText, AHeadlineItemAsksForItsTurnsHeaderAndListsBothHeadlines)
{
    // Round 0 makes this a headline phase. The opening entry has card 0, so the description has to
    // be put together from the two reveal entries, in their order.
    const GameTurnLogEntry entries[] = {
        Entry(EventType::LogBeginActionRound, k_USSRPlayer, 0, 0u | (1u << 8)),
        Entry(EventType::LogRevealHeadline, k_USSRPlayer, 126),
        Entry(EventType::LogRevealHeadline, k_USPlayer, 104),
    };
    const GameLogItemText text = GameLogText::Render(entries, Names());
    EXPECT_EQ(text.name, "Turn 1, Headline Phase");
    EXPECT_EQ(text.desc, "CIA Created & Duck and Cover");
    // Neutral, although the opening entry names the USSR player.
    EXPECT_EQ(text.colour, 0);
    EXPECT_EQ(text.headlineTurn, 1);
    EXPECT_EQ(text.turn, 1);
    EXPECT_EQ(text.detail, "USSR Headlines CIA Created\nUS Headlines Duck and Cover\n");
}

TEST(GameLogText, TheSetupReportNamesSidesBidHandicapScenarioAndSets)
{
    GameLogNames names = Names();
    // A negative value is a handicap in favour of the USSR, so -2 prints as "USSR +2". The entry's
    // data holds the total after both bid and handicap.
    names.parameters.additionalInfluence = -2;
    names.parameters.scenario = engine::records::EScenario::LATEWAR;
    names.parameters.additionalCardFlags = engine::records::EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL
        | engine::records::EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_TWO
        | engine::records::EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE;
    // Total extra influence 1 with a USSR handicap of 2: the bid gave the US 3.
    const GameTurnLogEntry entry = Entry(EventType::LogReportSides, 0, 0, 1);
    const GameLogItemText text = GameLogText::Render({ &entry, 1 }, names);
    EXPECT_EQ(text.name, "SETUP");
    // The lines for the card sets follow the renderer's own order, with the space race track
    // first, not the order in which the flags were combined above.
    EXPECT_EQ(text.detail,
              "Ivan will play as USSR.\nJane &lt;3 will play as USA.\n"
              "Additional Influence from bidding: US +3\nHandicap influence: USSR +2\nScenario: Late War\n"
              "Alternative Space Race Track\nOptional Cards Added\nPromo Pack 2 Added\n");

    // With no handicap set, the same total of 1 comes from the bid alone, so the report says "US
    // +1" and has no handicap line.
    GameLogNames plain = Names();
    // An id of -1 drops the US player's line, even though the name callback would return a name
    // for it.
    plain.usPlayerID = -1;
    // This value yields no scenario line at all, rather than a placeholder.
    plain.parameters.scenario = static_cast<engine::records::EScenario>(7);
    // The time line appears once a label is set. The first report, which leaves the label alone,
    // has none.
    plain.timerLabel = "3 Days";
    EXPECT_EQ(GameLogText::Render({ &entry, 1 }, plain).detail,
              "Ivan will play as USSR.\nAdditional Influence from bidding: US +1\nTime per Player: 3 Days\n");
}

TEST(GameLogText, BidsTieOnlyForTheSameSideAndAmount)
{
    // The entry's first two fields are the amounts bid, and the low two bits of the data are the
    // sides asked for, one bit per bidder. Equal bits mean both want the same side, so 3 against 3
    // ties for 0b11 and 0b00 but not for 0b01.
    const struct
    {
        int32_t first;
        int32_t second;
        uint32_t sides;
        bool bTie;
    } cases[] = {
        { 3, 3, 0b11, true },
        { 3, 3, 0b00, true },
        { 3, 3, 0b01, false },
        { 3, 2, 0b11, false },
    };
    for (const auto& c : cases) {
        const std::string detail = Detail(Entry(EventType::LogBiddingResult, c.first, c.second, c.sides));
        // Looks for the tie line alone, since the detail also lists the bids, and checks that it
        // is missing as well as present.
        EXPECT_EQ(detail.find("TIE! Sides chosen randomly\n") != std::string::npos, c.bTie) << detail;
    }
    // The bits differ here, so each bidder is listed with a side of their own and no tie line
    // follows.
    EXPECT_EQ(Detail(Entry(EventType::LogBiddingResult, 2, 1, 0b10)),
              "Ivan bids 2 Influence for USSR\nJane &lt;3 bids 1 Influence for USA\n");
}

TEST(GameLogText, EntriesAppendInOrderAndAnItemWithoutANamingEntryHasNoName)
{
    // None of these entries is a setup report or the start of a round, so nothing gives the item a
    // name.
    const GameTurnLogEntry entries[] = {
        Entry(EventType::LogBeginOps, 0, 2, 0),
        Entry(EventType::LogInfluenceChange, 64, 0, 1u | (1u << 16)),
        Entry(EventType::LogEndOps),
        Entry(EventType::LogReshuffle),
    };
    const GameLogItemText text = GameLogText::Render(entries, Names());
    EXPECT_EQ(text.name, "");
    // The end of operations adds a bare line end, which leaves the empty line before the
    // reshuffle.
    EXPECT_EQ(text.detail, "Place Influence (2 Ops):\nUSSR +1 in Iran [1][0]\n\n*RESHUFFLE*\n");
}

}
}
