#pragma once

#include "kelvorlib/rules/CountrySet.h"
#include "kelvorlib/rules/Option.h"

namespace kelvorlib::rules {

// What a task's step function reports: call it (or the new top task) again, wait for the answer
// to the decision it posted, or take it off the stack.
enum class EStep : uint8_t
{
    Continue = 0,
    Wait,
    Done
};

// The kinds of resumable procedure. The game's flow and every card event run as a stack of
// tasks held in the state: a task's step function looks at its fields, does what it can and
// either finishes, pushes sub-tasks, or waits for an answer to the decision it posted. The
// generic fields m_A..m_D mean something else per kind; Task's accessors name them, per kind.
enum class ETask : uint8_t
{
    None = 0,
    Setup, // the set-up of the game (steps: sides, deal, China card, influence, report)
    Bid, // both players bid for sides
    PlaceFree, // free set-up influence
    Turn, // one turn, steps A to K
    Headline, // the headline phase
    HeadlineCard, // resolving one side's headline card
    ActionRounds, // the turn's rounds
    Play, // one round's card
    Event, // a card's event for its owner m_Side; m_A..m_D belong to the card
    Influence, // operations influence
    Realign, // realignment rolls
    Coup, // one coup
    SpaceRace, // one space race attempt with m_Card
    EventInfluence, // an event's influence picks among m_Countries
    EventOps, // operations granted by an event; m_Countries listed targets
    War, // a war event; m_Countries targets
    SpaceDiscard, // the box-6 ability's end-of-turn discard
    Crisis, // a scenario's pre-game crisis phase (CrisisPhase); the state's m_Crisis holds its progress
};

// What a card played in a round is used for.
enum class EUse : uint8_t
{
    None = 0,
    Event,
    OpponentEventFirst,
    Influence,
    Realignment,
    Coup,
    SpaceRace,
    Revealed
};

// How an EventInfluence task changes the chosen country.
enum class EPickMode : uint8_t
{
    Place = 0, // +1 own influence per pick
    RemoveOpponent, // -1 opponent influence per pick
    RemoveOpponentAll, // all opponent influence
    RemoveOwn, // -1 own influence per pick
    MatchOpponent, // own influence raised to the opponent's where the opponent has more
};

// Conditions an EventInfluence task tests before each pick (bits of its PickFilter).
enum EPickFilter : int32_t
{
    k_PickNotOpponentControlled = 1 << 0, // the country is not controlled by the opponent now
    k_PickOptional = 1 << 1, // a NONE "Done" option ends the picks early
};

// Options of a War task (bits of its WarFlags).
enum EWarFlag : int32_t
{
    k_WarCountsTargetControl = 1 << 0, // -1 more when the defender controls the target itself
};

// Options of operations granted by events (bits of the OpsFlags of EventOps, Realign and Coup tasks).
enum EOpsFlag : int32_t
{
    k_OpsOptional = 1 << 0, // a NONE option declines them (EventOps, Coup)
    k_OpsNoInfluence = 1 << 1, // EventOps: no influence placement
    k_OpsNoCoup = 1 << 2, // EventOps: no coup
    k_OpsListedTargets = 1 << 3, // coups and realignments only against the countries of m_Countries
};

struct Task
{
    Task() = default;
    explicit Task(ETask kind, EPlayer side = EPlayer::NONE, int card = 0)
        : m_Kind(kind), m_Side(side), m_Card(static_cast<int16_t>(card))
    { }

    ETask m_Kind { ETask::None };
    EPlayer m_Side { EPlayer::NONE };
    int16_t m_Card { 0 };
    int16_t m_Step { 0 };
    int32_t m_A { 0 };
    int32_t m_B { 0 };
    int32_t m_C { 0 };
    int32_t m_D { 0 };
    CountrySet m_Countries;
    bool m_HasAnswer { false };
    Option m_Answer;
    uint32_t m_AnswerData { 0 };

    // Takes the answer to the decision this task posted, if one has arrived.
    bool TakeAnswer(Option& answer)
    {
        if (!m_HasAnswer)
            return false;
        answer = m_Answer;
        m_HasAnswer = false;
        return true;
    }
    bool operator==(const Task&) const = default;

    // The fields by kind. Each pair reads and writes the same plain field, so the task stays a
    // value that the state copies, compares and saves as it is.

    // Bid: a seat's bid data (0 = not yet).
    int32_t SeatBid(int seat) const { return seat == 0 ? m_A : m_B; }
    int32_t& SeatBid(int seat) { return seat == 0 ? m_A : m_B; }
    // PlaceFree: the points left to place, and 1 for extra influence (0: the set-up's own).
    int32_t PointsLeft() const { return m_A; }
    int32_t& PointsLeft() { return m_A; }
    int32_t ExtraInfluence() const { return m_B; }
    int32_t& ExtraInfluence() { return m_B; }
    // Headline: the index of the side that chooses first, and 1 when its choice is shown at once.
    int32_t FirstSide() const { return m_C; }
    int32_t& FirstSide() { return m_C; }
    int32_t FirstShown() const { return m_D; }
    int32_t& FirstShown() { return m_D; }
    // HeadlineCard: 1 once the card's event has occurred.
    int32_t HeadlineEventOccurred() const { return m_A; }
    int32_t& HeadlineEventOccurred() { return m_A; }
    // ActionRounds: the next round's number, the index of the side that plays next, and 1 once
    // the regular rounds are over and the extra ones are given.
    int32_t NextRound() const { return m_A; }
    int32_t& NextRound() { return m_A; }
    int32_t NextSide() const { return m_B; }
    int32_t& NextSide() { return m_B; }
    int32_t ExtraRounds() const { return m_C; }
    int32_t& ExtraRounds() { return m_C; }
    // Play: the hand position the card came from, the play's flags (CardPlay) and its round.
    int32_t HandPosition() const { return m_A; }
    int32_t& HandPosition() { return m_A; }
    int32_t PlayFlags() const { return m_C; }
    int32_t& PlayFlags() { return m_C; }
    int32_t PlayRound() const { return m_D; }
    int32_t& PlayRound() { return m_D; }
    // Influence, Realign, Coup, EventOps: the points spent (influence) or rolls made
    // (realignment), the operations value, the live bonus mask (EBonus) and EOpsFlag bits.
    int32_t PointsSpent() const { return m_A; }
    int32_t& PointsSpent() { return m_A; }
    int32_t OpsValue() const { return m_B; }
    int32_t& OpsValue() { return m_B; }
    int32_t BonusMask() const { return m_C; }
    int32_t& BonusMask() { return m_C; }
    int32_t OpsFlags() const { return m_D; }
    int32_t& OpsFlags() { return m_D; }
    // EventInfluence: the picks left, how each changes influence and by how much, the limit of
    // picks per country (0 = none) and EPickFilter bits. Mode and amount share one field.
    int32_t PicksLeft() const { return m_A; }
    int32_t& PicksLeft() { return m_A; }
    EPickMode PickMode() const { return static_cast<EPickMode>(m_B & 0xFF); }
    int32_t PickAmount() const { return m_B >> 8; }
    void SetPickChange(EPickMode mode, int amount) { m_B = static_cast<int32_t>(mode) | (amount << 8); }
    int32_t PerCountryLimit() const { return m_C; }
    int32_t& PerCountryLimit() { return m_C; }
    int32_t PickFilter() const { return m_D; }
    int32_t& PickFilter() { return m_D; }
    // War: the roll that wins, the VP of a win, the military operations it gives and EWarFlag bits.
    int32_t TargetNumber() const { return m_A; }
    int32_t& TargetNumber() { return m_A; }
    int32_t WarVP() const { return m_B; }
    int32_t& WarVP() { return m_B; }
    int32_t MilitaryOps() const { return m_C; }
    int32_t& MilitaryOps() { return m_C; }
    int32_t WarFlags() const { return m_D; }
    int32_t& WarFlags() { return m_D; }
};

}
