#pragma once

#include "kelvorlib/rules/CountrySet.h"
#include "kelvorlib/rules/Option.h"

namespace kelvorlib::rules {

// What a task's step function reports: call it (or the new top task) again, wait for the answer
// to the decision it posted, or take it off the stack.
enum class EStep : uint8_t { Continue = 0, Wait, Done };

// The kinds of resumable procedure. The game's flow and every card event run as a stack of
// tasks held in the state: a task's step function looks at its fields, does what it can and
// either finishes, pushes sub-tasks, or waits for an answer to the decision it posted. The
// meaning of the generic fields per kind is given beside each kind.
enum class ETask : uint8_t {
    None = 0,
    Setup,          // the set-up of the game (steps: sides, deal, China card, influence, report)
    Bid,            // both players bid for sides; m_A, m_B: the two seats' data (0 = not yet)
    PlaceFree,      // free set-up influence: m_A points left; m_B 0 set-up, 1 extra influence
    Turn,           // one turn, steps A to K
    Headline,       // the headline phase; m_A, m_B: the card resolved first and second
    HeadlineCard,   // resolving one side's headline card
    ActionRounds,   // the turn's rounds; m_A round number, m_B side index to play next
    Play,           // one round's card: m_A hand position it came from, m_B the chosen use (EUse)
    Event,          // a card's event for its owner m_Side; m_A..m_D belong to the card
    Influence,      // operations influence: m_A points spent, m_B value, m_C live bonus mask
    Realign,        // realignment rolls: m_A rolls made, m_B value, m_C live bonus mask, m_D EOpsFlag bits
    Coup,           // one coup: m_B value, m_C bonus mask, m_D EOpsFlag bits
    SpaceRace,      // one space race attempt with m_Card
    EventInfluence, // an event's influence picks: m_A picks left, m_B EPickMode | amount << 8, m_C per-country limit, m_D EPickFilter bits
    EventOps,       // operations granted by an event: m_B value, m_D EOpsFlag bits; m_Countries listed targets
    War,            // a war event: m_A target number, m_B VP, m_C military operations, m_D EWarFlag bits; m_Countries targets
    SpaceDiscard,   // the box-6 ability's end-of-turn discard
    Crisis,         // a scenario's pre-game crisis phase (CrisisPhase); the state's m_Crisis holds its progress
};

// What a card played in a round is used for (Play's m_B).
enum class EUse : uint8_t { None = 0, Event, OpponentEventFirst, Influence, Realignment, Coup, SpaceRace, Revealed };

// How an EventInfluence task changes the chosen country.
enum class EPickMode : uint8_t {
    Place = 0,          // +1 own influence per pick
    RemoveOpponent,     // -1 opponent influence per pick
    RemoveOpponentAll,  // all opponent influence
    RemoveOwn,          // -1 own influence per pick
    MatchOpponent,      // own influence raised to the opponent's where the opponent has more
};

// Conditions an EventInfluence task tests before each pick (bits of m_D).
enum EPickFilter : int32_t {
    k_PickNotOpponentControlled = 1 << 0, // the country is not controlled by the opponent now
    k_PickOptional = 1 << 1,              // a NONE "Done" option ends the picks early
};

// Options of a War task (bits of m_D).
enum EWarFlag : int32_t {
    k_WarCountsTargetControl = 1 << 0, // -1 more when the defender controls the target itself
};

// Options of operations granted by events (bits of m_D of EventOps, Realign and Coup tasks).
enum EOpsFlag : int32_t {
    k_OpsOptional = 1 << 0,      // a NONE option declines them (EventOps, Coup)
    k_OpsNoInfluence = 1 << 1,   // EventOps: no influence placement
    k_OpsNoCoup = 1 << 2,        // EventOps: no coup
    k_OpsListedTargets = 1 << 3, // coups and realignments only against the countries of m_Countries
};

struct Task {
    Task() = default;
    explicit Task(ETask kind, EPlayer side = EPlayer::NONE, int card = 0)
        : m_Kind(kind), m_Side(side), m_Card(static_cast<int16_t>(card))
    {
    }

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
};

}
