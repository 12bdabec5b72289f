/*
 * Runs one game on a rules engine of its own and turns what happens into what each of the two
 * seats may know. Seats are fixed, in the order of the players given, while sides belong to the
 * state, so the two are matched through the player id. When the engine moves, at the start, on an
 * accepted choice or on a forfeit, its events are collected at once, cut down for each seat and
 * queued as bytes. Taking a view empties that seat's queue and adds a saved game of the cut state
 * and, for the seat that must decide, its options.
 */
#include "server/RulesGameHost.h"

#include "kelvorlib/api/SessionSerializer.h"

#include "engine/records/ECardLocation.h"
#include "engine/records/GameOption.h"
#include "engine/records/LittleEndian.h"

#include <algorithm>

namespace server {

using kelvorlib::rules::EGameEvent;
using kelvorlib::rules::ELocator;
using kelvorlib::rules::EPlayer;

namespace {

void PutInt(std::vector<std::byte>& out, int32_t value)
{
    engine::records::AppendLittleEndian(out, static_cast<uint32_t>(value), 4);
}

}

RulesGameHost::RulesGameHost(const kelvorlib::rules::RulesDatabase& db,
                             const engine::records::GameParameters& parameters, const std::array<Player, 2>& players,
                             uint32_t seed)
    : m_Engine(db), m_Parameters(parameters)
{
    // The seats are filled before the engine starts, because CollectEvents below finds each seat's
    // side by the player id stored here.
    for (int seat = 0; seat < 2; ++seat) {
        m_Seats[seat].m_PlayerId = players[seat].m_UserId;
        m_Seats[seat].m_Type = kelvorlib::api::Seat::PlayerType::PlayerType_Human;
        m_Seats[seat].m_Name = players[seat].m_Name;
        m_Seats[seat].m_Avatars = players[seat].m_Avatars;
    }
    kelvorlib::rules::GameSetup setup;
    setup.m_Seed = seed;
    setup.m_CardFlags = static_cast<uint32_t>(parameters.additionalCardFlags);
    setup.m_Scenario = parameters.scenario;
    setup.m_ChooseSides = parameters.chooseSidesMethod;
    setup.m_AdditionalInfluence = parameters.additionalInfluence;
    setup.m_PlayerIds = { players[0].m_UserId, players[1].m_UserId };
    m_Engine.Start(setup);
    CollectEvents();
}

int RulesGameHost::SeatOfPlayer(int32_t playerId) const
{
    for (int seat = 0; seat < 2; ++seat)
        if (m_Seats[seat].m_PlayerId == playerId)
            return seat;
    return -1;
}

// Read from the state on each call and not stored, since the sides may be settled only during the
// game; NONE while neither side carries this seat's player id.
EPlayer RulesGameHost::SideOfSeat(int seat) const
{
    const auto& sides = m_Engine.State().m_SidePlayerId;
    for (int side = 0; side < 2; ++side)
        if (sides[side] == m_Seats[seat].m_PlayerId)
            return kelvorlib::rules::SideAt(side);
    return EPlayer::NONE;
}

// A mask with one bit per seat: 1 for seat 0, 2 for seat 1, and 0 when the game is over, nothing
// is pending or the deciding id belongs to neither seat.
int32_t RulesGameHost::DecisionSeats() const
{
    if (IsOver() || !m_Engine.Pending())
        return 0;
    const int seat = SeatOfPlayer(m_Engine.DecidingPlayerId());
    return seat < 0 ? 0 : 1 << seat;
}

// The mask is tested first, so a seat out of turn does not reach the engine. Events are collected
// only after an accepted choice.
bool RulesGameHost::Apply(int seat, int32_t position, uint32_t data)
{
    if (!(DecisionSeats() & (1 << seat)) || !m_Engine.Select(position, data))
        return false;
    CollectEvents();
    return true;
}

void RulesGameHost::Forfeit(int seat)
{
    if (IsOver())
        return;
    m_Engine.Forfeit(m_Seats[seat].m_PlayerId);
    CollectEvents();
}

bool RulesGameHost::IsOver() const
{
    return m_Engine.State().m_GameOver;
}

// -1 while the game runs and also when it ended with no side as winner; the side is checked before
// it serves as an index.
int RulesGameHost::WinnerSeat() const
{
    const EPlayer winner = m_Engine.State().m_Winner;
    if (!IsOver() || !kelvorlib::rules::IsSide(winner))
        return -1;
    return SeatOfPlayer(m_Engine.State().m_SidePlayerId[kelvorlib::rules::Index(winner)]);
}

engine::records::EPlayerSide RulesGameHost::SideOf(int seat) const
{
    switch (SideOfSeat(seat)) {
    case EPlayer::USSR:
        return engine::records::EPlayerSide::E_PLAYERSIDE_USSR;
    case EPlayer::US:
        return engine::records::EPlayerSide::E_PLAYERSIDE_US;
    default:
        return engine::records::EPlayerSide::E_PLAYERSIDE_UNKNOWN;
    }
}

// Turn in the high four bits, action round in the low four: turn 3, round 5 gives 3 * 16 + 5 = 53.
// The clamp to 15 keeps a large round from spilling into the turn.
int32_t RulesGameHost::PackedRound() const
{
    const auto& state = m_Engine.State();
    return ((std::clamp(state.m_Turn, 0, 15)) << 4) | std::clamp(state.m_ActionRound, 0, 15);
}

// Judged by the state as it stands when the events are collected, after the whole engine step, not
// at the moment the event arose. A seat with no side has no opponent to look up, so the answer is
// false.
bool RulesGameHost::Hides(const kelvorlib::rules::GameEvent& event, int seat) const
{
    const EPlayer own = SideOfSeat(seat);
    if (!kelvorlib::rules::IsSide(own))
        return false;
    const EPlayer other = kelvorlib::rules::Opponent(own);
    const auto& state = m_Engine.State();
    // Events carry card instances and the state plain card numbers, so the offset comes off before
    // comparing. A card counts as held in the hand, as an unrevealed headline or as an unrevealed
    // crisis commitment.
    const auto heldByOther = [&](int32_t instance) {
        const int card = instance - kelvorlib::rules::k_CardInstanceOffset;
        const auto& hand = state.m_Hand[kelvorlib::rules::Index(other)];
        const bool hidden = std::find(hand.begin(), hand.end(), card) != hand.end();
        const int otherIndex = kelvorlib::rules::Index(other);
        const bool committed = state.m_Crisis.m_Committed[otherIndex] == card && !state.m_Crisis.m_Revealed;
        return hidden || committed || (state.m_Headline[otherIndex] == card && !state.m_HeadlineRevealed[otherIndex]);
    };
    if (event.m_Type == EGameEvent::CardLocation)
        return heldByOther(event.m_Fields[0]);
    if (event.m_Type == EGameEvent::OutputEventAnimationCard) {
        const auto destination = static_cast<ELocator>(event.m_Fields[3]);
        return (destination == ELocator::Hand || destination == ELocator::Headline
                || destination == ELocator::CrisisStatecraft)
            && heldByOther(event.m_Fields[0]);
    }
    return false;
}

void RulesGameHost::CollectEvents()
{
    for (const kelvorlib::rules::GameEvent& event : m_Engine.TakeEvents())
        for (int seat = 0; seat < 2; ++seat) {
            // A feat is credited only to the player who made it.
            if (kelvorlib::rules::IsSide(event.m_Recipient) && event.m_Recipient != SideOfSeat(seat))
                continue;
            kelvorlib::rules::GameEvent shown = event;
            // The flight still shows, as a card back: only which card it is stays unknown.
            if (Hides(event, seat))
                shown.m_Fields[0] = 0;
            // Written as the type and then the fields, four bytes each, with no count in front: an
            // event with three fields takes 16 bytes.
            PutInt(m_Events[seat], static_cast<int32_t>(shown.m_Type));
            for (int i = 0; i < shown.m_FieldCount; ++i)
                PutInt(m_Events[seat], shown.m_Fields[i]);
        }
}

kelvorlib::rules::GameState RulesGameHost::SeatState(int seat) const
{
    kelvorlib::rules::GameState state = m_Engine.State();
    const EPlayer own = SideOfSeat(seat);
    std::vector<int16_t> pool = state.m_Deck;
    std::size_t otherHandSize = 0;
    bool hideHeadline = false;
    if (kelvorlib::rules::IsSide(own)) {
        const int other = kelvorlib::rules::Index(kelvorlib::rules::Opponent(own));
        otherHandSize = state.m_Hand[other].size();
        pool.insert(pool.end(), state.m_Hand[other].begin(), state.m_Hand[other].end());
        hideHeadline = state.m_Headline[other] != 0 && !state.m_HeadlineRevealed[other];
        if (hideHeadline)
            pool.push_back(state.m_Headline[other]);
        kelvorlib::rules::CrisisState& crisis = state.m_Crisis;
        const bool hideCommitted = crisis.m_Committed[other] != 0 && !crisis.m_Revealed;
        if (hideCommitted)
            pool.push_back(crisis.m_Committed[other]);
        // Once sorted, the pool depends only on which cards are hidden, not on where each one
        // lies. Deck {9, 4}, hand {7, 2} and headline 5 make {2, 4, 5, 7, 9}: the hand becomes {2,
        // 4}, the headline 5 and the deck {7, 9}.
        std::sort(pool.begin(), pool.end());
        state.m_Hand[other].assign(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(otherHandSize));
        std::size_t next = otherHandSize;
        if (hideHeadline)
            state.m_Headline[other] = pool[next++];
        if (hideCommitted) {
            // The face-down slot holds the lowest of the opponent's statecraft cards not shown
            // elsewhere: the same card whichever one was committed.
            const auto standIn
                = std::find_if(pool.begin() + static_cast<std::ptrdiff_t>(next), pool.end(), [&](int16_t card) {
                      const auto* statecraft = m_Engine.Database().StatecraftCard(card);
                      return statecraft
                          && kelvorlib::rules::ToPlayer(statecraft->Side) == kelvorlib::rules::Opponent(own);
                  });
            // With no such card the next one in the pool stands in; there is one, since the
            // committed card itself was added above. It is erased before the deck takes the
            // remainder, so it is not dealt there as well.
            const auto taken = standIn == pool.end() ? pool.begin() + static_cast<std::ptrdiff_t>(next) : standIn;
            crisis.m_Committed[other] = *taken;
            pool.erase(taken);
        }
        state.m_Deck.assign(pool.begin() + static_cast<std::ptrdiff_t>(next), pool.end());
        // The crises still to come are drawn in a secret order; an empty entry still ends it.
        if (crisis.m_Phase == kelvorlib::rules::ECrisisPhase::Running)
            std::sort(
                crisis.m_Order.begin() + std::clamp<int>(crisis.m_Index, 0, kelvorlib::rules::CrisisState::k_Crises),
                crisis.m_Order.end(), [](int16_t a, int16_t b) { return std::pair(a == 0, a) < std::pair(b == 0, b); });
        // Must come after the cards are dealt back, because the rerun builds its options from the
        // hands and deck of this state.
        if (state.m_HasPending && state.m_Pending.m_Side != own)
            state.m_Pending = OfferedOnView(state);
    } else {
        std::sort(state.m_Deck.begin(), state.m_Deck.end());
    }
    // Left in, the generator's state would give away the rolls to come.
    state.m_Random = kelvorlib::rules::Random();
    state.m_Script = {};
    // A task keeps its last answer after taking it; the opponent's (a face-down statecraft card)
    // must not ride along.
    for (kelvorlib::rules::Task& task : state.m_Tasks)
        if (!task.m_HasAnswer) {
            task.m_Answer = {};
            task.m_AnswerData = 0;
        }
    // Sides are bid for one after the other: the second bidder must not see the first bid. A
    // fixed stand-in keeps the view a sound state and tells nothing.
    if (state.m_SeatPlayerId[1] == m_Seats[seat].m_PlayerId)
        for (kelvorlib::rules::Task& task : state.m_Tasks)
            if (task.m_Kind == kelvorlib::rules::ETask::Bid && task.m_Step == 1)
                task.m_A = k_BidStandIn;
    return state;
}

kelvorlib::rules::Decision RulesGameHost::OfferedOnView(const kelvorlib::rules::GameState& view) const
{
    // The opponent's real list may name cards of the hand the view hides; the list the waiting
    // task offers over the view's own cards gives nothing away and is what a reader of the view
    // checks it against.
    kelvorlib::rules::GameState rest = view;
    // With no question in the copy, one found after the rerun must come from the rerun itself.
    rest.m_HasPending = false;
    rest.m_Pending = {};
    kelvorlib::rules::Engine rerun(m_Engine.Database());
    rerun.SetEventsEnabled(false);
    rerun.Resume(rest);
    kelvorlib::rules::GameState after = rerun.State();
    const kelvorlib::rules::Decision offered = after.m_Pending;
    const bool reposted = after.m_HasPending && !after.m_GameOver;
    // The question is taken out again so that the comparison covers the rest of the state: the new
    // list is used only if asking changed nothing else.
    after.m_HasPending = false;
    after.m_Pending = {};
    // A step that rolls or scores before it asks cannot be re-run; its own list stays.
    return reposted && after == rest ? offered : view.m_Pending;
}

GameHost::SeatView RulesGameHost::TakeView(int seat)
{
    SeatView view;
    kelvorlib::api::SessionSerializer::Contents contents {
        .m_Parameters = m_Parameters, .m_Seats = m_Seats, .m_Tutorial = std::nullopt, .m_State = SeatState(seat)
    };
    view.m_View = kelvorlib::api::SessionSerializer::Write(contents);
    // Events are handed out once. A moved-from vector has unspecified content, so the clear is
    // what makes it empty for the next events.
    view.m_Events = std::move(m_Events[seat]);
    m_Events[seat].clear();
    if (DecisionSeats() & (1 << seat)) {
        // DecisionSeats is nonzero only when Pending is set, so the dereference holds. The list
        // comes from the live engine rather than from the view, as this seat is the one being
        // asked.
        const kelvorlib::rules::Decision& decision = *m_Engine.Pending();
        view.m_Prompt = m_Engine.PromptText();
        view.m_Options.resize(decision.m_Options.size() * engine::records::GameOption::k_Size);
        for (std::size_t i = 0; i < decision.m_Options.size(); ++i) {
            const kelvorlib::rules::Option& option = decision.m_Options[i];
            const engine::records::GameOption record { .optionIndex = static_cast<int32_t>(i),
                                                       .selectionID = option.m_Id,
                                                       .selectionHint = option.m_Hint,
                                                       .isHidden = static_cast<uint8_t>(option.m_Hidden ? 1 : 0),
                                                       .optionText = m_Engine.OptionText(option) };
            record.Write(std::span(view.m_Options)
                             .subspan(i * engine::records::GameOption::k_Size, engine::records::GameOption::k_Size));
        }
    }
    return view;
}

std::unique_ptr<GameHost> RulesGameHostFactory::Create(const engine::records::GameParameters& parameters,
                                                       const std::array<GameHost::Player, 2>& players, uint32_t seed)
{
    // The game gets a plain reference and no share in the ownership; the factory's pointer keeps
    // the database alive.
    return std::make_unique<RulesGameHost>(*m_Db, parameters, players, seed);
}

}
