/*
 * Plays seeded games on a rules-driven host and compares what each seat is told with the true
 * state. A seat must not learn the other side's cards, bid or face-down choice, nor the order of
 * what is still to be drawn, and a seed with its moves must give the same game again. The tests
 * advance a host by asking DecisionSeats who is to answer, reading that seat's options from
 * TakeView and passing a position to Apply. FullState is the truth that SeatState, the serialized
 * views and the event streams are held against.
 */
#include "server/RulesGameHost.h"

#include "kelvorlib/api/SessionSerializer.h"
#include "kelvorlib/data/ScriptLoader.h"

#include "engine/records/GameEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <set>

namespace server {
namespace {

using kelvorlib::rules::EPlayer;

class RulesHost : public ::testing::Test
{
protected:
    // The scripts are loaded once for the whole suite, and the hosts of its tests are built from
    // this one database.
    static void SetUpTestSuite()
    {
        const auto loaded = kelvorlib::data::ScriptLoader::Load(std::string(KELVOR_SOURCE_DIR) + "/kelvorlib/scripts");
        ASSERT_TRUE(loaded.Ok()) << loaded.Error;
        s_Db = loaded.Database;
    }

    // Seat 0 is the creator and so plays the USSR, seat 1 the US. The tests rely on this when they
    // turn a seat into a side.
    static std::unique_ptr<RulesGameHost> NewHost(uint32_t seed)
    {
        std::array<GameHost::Player, 2> players;
        players[0] = { 11, "ann", { 1, 2 }, 1500 };
        players[1] = { 22, "bob", { 1, 2 }, 1500 };
        engine::records::GameParameters parameters;
        parameters.chooseSidesMethod = engine::records::EChooseSidesMethod::CREATORUSSR;
        return std::make_unique<RulesGameHost>(*s_Db, parameters, players, seed);
    }

    // Plays random answers for at most `moves` decisions; answers the moves made. The events each
    // seat received on the way are kept in m_Events.
    std::vector<std::array<int32_t, 2>> Play(RulesGameHost& host, int moves, uint32_t seed,
                                             const std::function<void()>& check = {})
    {
        // The moves have a generator of their own, apart from the host's seed, so a test can fix
        // the game and the choices separately.
        std::mt19937 random(seed);
        std::vector<std::array<int32_t, 2>> made;
        for (int i = 0; i < moves && !host.IsOver(); ++i) {
            // DecisionSeats is a bit mask: 1 is seat 0, 2 is seat 1. With both bits set, seat 0
            // answers first.
            const int seat = host.DecisionSeats() & 1 ? 0 : 1;
            const GameHost::SeatView view = host.TakeView(seat);
            m_Events[seat].insert(m_Events[seat].end(), view.m_Events.begin(), view.m_Events.end());
            // An option takes 64 bytes, so a block of 320 bytes offers five and the positions run
            // from 0 to 4.
            const auto options = view.m_Options.size() / 64;
            if (options == 0)
                break;
            const auto position = static_cast<int32_t>(random() % options);
            // A refused answer is left out of the list but still uses up one round, so fewer than
            // `moves` entries can come back.
            if (!host.Apply(seat, position, 0))
                continue;
            made.push_back({ seat, position });
            if (check)
                check();
        }
        // The seat that did not decide last, and the one that did, may both have events waiting
        // from the final moves. Without this the streams would stop short.
        for (int seat = 0; seat < 2; ++seat) {
            const auto rest = host.TakeView(seat).m_Events;
            m_Events[seat].insert(m_Events[seat].end(), rest.begin(), rest.end());
        }
        return made;
    }

    // One stream for each seat, in the order received. It grows with each call of Play within a
    // test.
    std::array<std::vector<std::byte>, 2> m_Events;
    static std::shared_ptr<const kelvorlib::rules::RulesDatabase> s_Db;
};

std::shared_ptr<const kelvorlib::rules::RulesDatabase> RulesHost::s_Db;

TEST_F(RulesHost, ASeatSeesNeitherTheOpponentsHandNorTheDeckOrder)
{
    auto host = NewHost(1234);
    int checked = 0;
    Play(*host, 400, 7, [&] {
        for (int seat = 0; seat < 2; ++seat) {
            const kelvorlib::rules::GameState view = host->SeatState(seat);
            const EPlayer own = seat == 0 ? EPlayer::USSR : EPlayer::US;
            // This is the opponent's index in the hands, so 1 - other is the seat's own.
            const int other = kelvorlib::rules::Index(kelvorlib::rules::Opponent(own));
            const kelvorlib::rules::GameState& real = host->FullState();
            EXPECT_EQ(view.m_Hand[1 - other], real.m_Hand[1 - other]) << "one's own hand is shown";
            // The number of cards is open to both sides even where their identity is not.
            EXPECT_EQ(view.m_Hand[other].size(), real.m_Hand[other].size());
            // Sorting removes what the order of a hand or deck would give away, such as which card
            // is drawn next.
            EXPECT_TRUE(std::is_sorted(view.m_Hand[other].begin(), view.m_Hand[other].end()));
            EXPECT_TRUE(std::is_sorted(view.m_Deck.begin(), view.m_Deck.end()));
            // The generator's state is blanked too, since with it a seat could work out coming
            // random results.
            EXPECT_EQ(view.m_Random.GetState(), 0u);
            // The opponent's list, when it shows, names only cards the view itself holds there.
            if (view.m_HasPending && view.m_Pending.m_Side != own)
                for (const kelvorlib::rules::Option& option : view.m_Pending.m_Options) {
                    // Card options carry the card number plus an offset. Once it is taken off, an
                    // option that matches no card in the real hand is passed over, and one that
                    // does match must also be in the hand as shown.
                    const int card = option.m_Id - kelvorlib::rules::k_CardInstanceOffset;
                    const auto& hidden = real.m_Hand[other];
                    const auto& shown = view.m_Hand[other];
                    if (std::find(hidden.begin(), hidden.end(), card) != hidden.end()) {
                        EXPECT_NE(std::find(shown.begin(), shown.end(), card), shown.end())
                            << "option names hidden card " << card;
                    }
                }
            // What a seat receives reads back as a sound game.
            kelvorlib::api::SessionSerializer::Contents contents;
            std::string error;
            EXPECT_TRUE(kelvorlib::api::SessionSerializer::Read(*s_Db, host->TakeView(seat).m_View, contents, error))
                << error;
            // Counted twice for each accepted move, once per seat, so passing the limit of 50
            // takes at least 26 moves. A game that stopped early would otherwise pass with little
            // checked.
            ++checked;
        }
    });
    EXPECT_GT(checked, 50);
}

TEST_F(RulesHost, EventsNameNoCardGoingToTheOpponentsHand)
{
    auto host = NewHost(99);
    Play(*host, 120, 3);
    const auto& events = m_Events[1];
    using engine::records::GameEvent::EventType;
    // The stream is a run of records, each a 4-byte type followed by a body whose length depends
    // on the type.
    std::size_t at = 0;
    int hiddenMoves = 0;
    while (at + 4 <= events.size()) {
        int32_t type = 0;
        std::memcpy(&type, events.data() + at, 4);
        const auto size = engine::records::GameEvent::DispatchedRecordSize(static_cast<EventType>(type));
        // A type without a known size cannot be stepped over, and what follows would be read from
        // the wrong place.
        ASSERT_TRUE(size) << "type " << type;
        if (static_cast<EventType>(type) == EventType::CardLocation) {
            int32_t id = 0;
            int32_t location = 0;
            // The body starts with the card id, then the location, hence the offsets 4 and 8 from
            // the start of the record.
            std::memcpy(&id, events.data() + at + 4, 4);
            std::memcpy(&location, events.data() + at + 8, 4);
            if (location == static_cast<int32_t>(engine::records::ECardLocation::USSRHAND)) {
                // Id 0 stands for a card whose identity is withheld; the move itself is still
                // reported.
                EXPECT_EQ(id, 0) << "seat 1 plays the US";
                ++hiddenMoves;
            }
        }
        // A body of 12 bytes, for example, moves the position on by 16.
        at += 4 + *size;
    }
    // Ending exactly at the end shows that the sizes matched the stream; a cut or misread record
    // would leave a difference.
    EXPECT_EQ(at, events.size());
    EXPECT_GT(hiddenMoves, 0) << "the deal to the USSR hand is in the stream";
}

// Up to the USSR's first statecraft choice of the crisis phase, always taking the first option.
std::unique_ptr<RulesGameHost> AtFirstCrisisChoice(const kelvorlib::rules::RulesDatabase& db, uint32_t seed)
{
    std::array<GameHost::Player, 2> players;
    players[0] = { 11, "ann", { 1, 2 }, 1500 };
    players[1] = { 22, "bob", { 1, 2 }, 1500 };
    engine::records::GameParameters parameters;
    parameters.scenario = engine::records::EScenario::OSTREL;
    parameters.chooseSidesMethod = engine::records::EChooseSidesMethod::CREATORUSSR;
    auto host = std::make_unique<RulesGameHost>(db, parameters, players, seed);
    // Stops when a crisis card is out and seat 0 alone has to decide (mask 1).
    for (int i = 0; i < 50 && !(host->FullState().m_Crisis.m_Card != 0 && host->DecisionSeats() == 1); ++i)
        if (!host->Apply(host->DecisionSeats() & 1 ? 0 : 1, 0, 0))
            return nullptr;
    return host;
}

TEST_F(RulesHost, TheOpponentsFaceDownStatecraftCardIsTheSameInEveryChoice)
{
    auto first = AtFirstCrisisChoice(*s_Db, 31);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->FullState().m_Crisis.m_Committed[0], 0);
    const std::size_t choices = first->TakeView(0).m_Options.size() / 64;
    std::vector<std::byte> seen;
    std::vector<std::byte> seenEvents;
    std::set<int16_t> committed;
    // Each choice is tried on a new host with the same seed, so the hosts differ in that choice
    // alone and any difference in what seat 1 gets must come from it.
    for (std::size_t choice = 0; choice < choices; ++choice) {
        auto host = AtFirstCrisisChoice(*s_Db, 31);
        // Seat 1 takes what came before the choice here, which keeps the set-up out of the later
        // comparison.
        host->TakeView(1);
        ASSERT_TRUE(host->Apply(0, static_cast<int32_t>(choice), 0));
        const auto& crisis = host->FullState().m_Crisis;
        // Choices that commit no card, or whose card is already face up, have nothing to hide.
        if (crisis.m_Committed[0] == 0 || crisis.m_Revealed)
            continue;
        committed.insert(crisis.m_Committed[0]);
        const kelvorlib::rules::GameState view = host->SeatState(1);
        EXPECT_NE(view.m_Crisis.m_Committed[0], 0) << "the slot still shows a face-down card";
        EXPECT_EQ(view.m_Crisis.m_Committed[1], 0);
        const GameHost::SeatView sent = host->TakeView(1);
        // The first choice that counts sets the pattern that the others must match byte for byte.
        if (seen.empty()) {
            seen = sent.m_View;
            seenEvents = sent.m_Events;
        }
        EXPECT_EQ(sent.m_View, seen) << "the view tells choice " << choice << " apart";
        EXPECT_EQ(sent.m_Events, seenEvents) << "the events tell choice " << choice << " apart";
        EXPECT_EQ(host->SeatState(0).m_Crisis.m_Committed[0], crisis.m_Committed[0]) << "one's own card is shown";
    }
    // With a single card the comparison would only have been made against itself.
    EXPECT_GT(committed.size(), 1u) << "several statecraft cards could be committed";
}

TEST_F(RulesHost, TheCrisesStillToComeShowInNoOrder)
{
    auto host = AtFirstCrisisChoice(*s_Db, 8);
    ASSERT_TRUE(host);
    const auto& real = host->FullState().m_Crisis;
    for (int seat = 0; seat < 2; ++seat) {
        const auto& shown = host->SeatState(seat).m_Crisis;
        // m_Index splits the list: the places before it are drawn and known, those from it on are
        // still to come. With an index of 2, the first two entries must agree and the rest must be
        // sorted.
        EXPECT_TRUE(std::equal(real.m_Order.begin(), real.m_Order.begin() + real.m_Index, shown.m_Order.begin()))
            << "the crises drawn so far keep their places";
        EXPECT_TRUE(std::is_sorted(shown.m_Order.begin() + real.m_Index, shown.m_Order.end()));
        // Sorting must not lose or swap a crisis; the seat still sees the full set.
        EXPECT_TRUE(std::is_permutation(real.m_Order.begin(), real.m_Order.end(), shown.m_Order.begin()));
    }
}

TEST_F(RulesHost, TheSecondBidderSeesNothingOfTheFirstBid)
{
    // Both games share the seed 77 and differ only in the first bid, which travels in the last
    // argument of Apply.
    const auto bidding = [](uint32_t firstBid) {
        std::array<GameHost::Player, 2> players;
        players[0] = { 11, "ann", { 1, 2 }, 1500 };
        players[1] = { 22, "bob", { 1, 2 }, 1500 };
        engine::records::GameParameters parameters;
        parameters.chooseSidesMethod = engine::records::EChooseSidesMethod::BID;
        auto host = std::make_unique<RulesGameHost>(*s_Db, parameters, players, 77);
        EXPECT_EQ(host->DecisionSeats(), 1) << "the creator bids first";
        EXPECT_TRUE(host->Apply(0, 0, firstBid));
        EXPECT_EQ(host->DecisionSeats(), 2);
        return host;
    };
    // The US with 3 extra influence, and the USSR with 2 (bids are side and amount in one datum).
    const uint32_t usBid3 = 4;
    // The sign gives the side, and the amount is one less than the size: 4 is the US with 3, -3
    // the USSR with 2. The cast keeps the bits of the negative number in the unsigned argument.
    const uint32_t ussrBid2 = static_cast<uint32_t>(-3);
    auto a = bidding(usBid3);
    auto b = bidding(ussrBid2);
    EXPECT_EQ(a->TakeView(1).m_View, b->TakeView(1).m_View) << "the second bidder's view tells the bids apart";
    // Shows that the two bids do make a difference, without which the equality above would prove
    // nothing.
    EXPECT_NE(a->TakeView(0).m_View, b->TakeView(0).m_View) << "the first bidder sees its own bid";

    ASSERT_TRUE(a->Apply(1, 0, usBid3));
    EXPECT_NE(a->FullState().m_SidePlayerId[0], 0) << "both bids count once made";
}

TEST_F(RulesHost, ASeedAndTheMovesRebuildTheSameGame)
{
    auto host = NewHost(555);
    const auto moves = Play(*host, 200, 11);
    auto rebuilt = NewHost(555);
    // Only accepted answers are in the list, so each must be accepted again. The seed 11 that
    // picked them is not needed.
    for (const auto& [seat, position] : moves)
        ASSERT_TRUE(rebuilt->Apply(seat, position, 0));
    for (int seat = 0; seat < 2; ++seat)
        EXPECT_EQ(rebuilt->TakeView(seat).m_View, host->TakeView(seat).m_View);
    EXPECT_EQ(rebuilt->DecisionSeats(), host->DecisionSeats());
}

}
}

namespace server {

// The host starts the game the parameters name, not always the standard one.
TEST(RulesHostScenario, TheParametersScenarioIsPlayed)
{
    const auto loaded = kelvorlib::data::ScriptLoader::Load(std::string(KELVOR_SOURCE_DIR) + "/kelvorlib/scripts");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error;
    std::array<GameHost::Player, 2> players;
    players[0] = { 11, "ann", { 1, 2 }, 1500 };
    players[1] = { 22, "bob", { 1, 2 }, 1500 };
    for (const auto scenario : { engine::records::EScenario::STANDARD, engine::records::EScenario::CCW,
                                 engine::records::EScenario::LATEWAR }) {
        engine::records::GameParameters parameters;
        parameters.scenario = scenario;
        const RulesGameHost host(*loaded.Database, parameters, players, 5);
        // The rules and the records have separate enums for the scenario, so they are compared by
        // number.
        EXPECT_EQ(static_cast<int>(host.FullState().m_Scenario), static_cast<int>(scenario));
        // The late war scenario starts at turn 8 and the other two at turn 1. The holder of the
        // China card differs in all three.
        EXPECT_EQ(host.FullState().m_Turn, scenario == engine::records::EScenario::LATEWAR ? 8 : 1);
        EXPECT_EQ(host.FullState().m_ChinaHolder,
                  scenario == engine::records::EScenario::CCW           ? EPlayer::NONE
                      : scenario == engine::records::EScenario::LATEWAR ? EPlayer::US
                                                                        : EPlayer::USSR);
    }
}

}
