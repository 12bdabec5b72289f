#pragma once

#include "kelvorlib/rules/GameEvent.h"
#include "kelvorlib/rules/GameState.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace kelvorlib::rules {

// The rules' view of one game for the procedures that run it: the rules data, the state and
// the event stream. Every change of the state that the front end or the log must learn about
// goes through a method here, so each emits its events and log entries in one place. The
// queries answer the core rules' questions (control, adjacency, DEFCON limits, operations
// value). A context is made around a state for one call and holds no state of its own.
class GameContext
{
public:
    GameContext(const RulesDatabase& db, GameState& state, std::vector<GameEvent>* events)
        : m_Db(db), m_State(state), m_Events(events)
    { }
    // A context for the const queries only: it must not be used to change the state.
    static const GameContext ForQueries(const RulesDatabase& db, const GameState& state)
    {
        return GameContext(db, const_cast<GameState&>(state), nullptr);
    }

    const RulesDatabase& Db() const { return m_Db; }
    GameState& State() { return m_State; }
    const GameState& State() const { return m_State; }

    // Map queries.
    const kelvorlib::data::CountryData& Country(int id) const { return m_Db.Countries[id]; }
    bool Controls(EPlayer side, int country) const
    {
        const kelvorlib::data::CountryData& data = Country(country);
        return data.IsMapCountry()
            && m_State.Influence(country, side) - m_State.Influence(country, Opponent(side)) >= data.Stability;
    }
    EPlayer Controller(int country) const
    {
        return Controls(EPlayer::USSR, country) ? EPlayer::USSR
            : Controls(EPlayer::US, country)    ? EPlayer::US
                                                : EPlayer::NONE;
    }
    // True when the country touches the side's own superpower box.
    bool AdjacentToSuperpower(int country, EPlayer side) const;
    bool InRegion(int country, ERegion region) const { return Country(country).InRegion(region); }
    // Coups and realignment rolls are allowed in the country at the current DEFCON level.
    bool DefconAllows(int country) const
    {
        const uint32_t closed = ClosedRegions();
        return closed == 0 || (RegionBits(Country(country)) & closed) == 0;
    }
    bool DefconClosesRegion(ERegion region) const;

    // Card queries.
    const kelvorlib::data::CardData* Card(int number) const { return m_Db.Card(number); }
    bool IsScoringCard(int card) const;
    // The operations value of a card played by the side, with the lasting effects that modify
    // it (never below 1, never above 4), without regional bonuses.
    int OpsValue(int card, EPlayer side) const;
    int HandSize() const;
    int RoundsThisTurn() const;
    int PlayerId(EPlayer side) const { return IsSide(side) ? m_State.m_SidePlayerId[Index(side)] : -1; }
    // The number a side's own card places (hand, headline slot, statecraft slots) go by in the
    // flights: its player's seat counted from 1, the front end's player instance id, which is a
    // numbering apart from the player ids. 0 before the sides are known.
    int LocatorId(EPlayer side) const;

    // Events and log.
    void Emit(EGameEvent type, std::initializer_list<int32_t> fields);
    void Log(ELogType type, int32_t source = 0, int32_t target = 0, uint32_t data = 0);
    // Achievement progress for the side's player, who alone learns of it.
    void Achieve(EAchievement achievement, EPlayer side, int amount = 1);

    // Influence, one change at a time; removals never go below 0. Each emits the country's new
    // influence, a marker flight and the log line.
    void AddInfluence(int country, EPlayer side, int amount, int card);
    void RemoveInfluence(int country, EPlayer side, int amount, int card);
    void SetInfluence(int country, EPlayer side, int value, int card);

    // Tracks. Each checks the end condition it can raise.
    void ChangeVP(int delta, int card);
    void ChangeDefcon(int delta, EPlayer loserAtOne);
    void SetDefcon(int level, EPlayer loserAtOne);
    void AddMilOps(EPlayer side, int amount);
    void SetMilOps(EPlayer side, int value);
    void SetPhasing(EPlayer side);
    void EmitSpaceRace();

    // Cards. Piles keep their order; a card is in exactly one place at any time.
    void DealToHand(EPlayer side, int card);
    // Draws the top card, reshuffling the discard pile into the draw pile when it is empty;
    // 0 when both are empty.
    int DrawCard();
    void ShuffleDeck();
    // Removes the card from the side's hand; its former position, or -1 when it was not there.
    int TakeFromHand(EPlayer side, int card);
    void ReturnToHand(EPlayer side, int card, int position);
    void PushResolving(int card, EPlayer from);
    void PopResolving(int card);
    void ToDiscard(int card);
    void ToRemoved(int card);
    void PutInPlay(int card, EPlayer owner, bool untilEndOfTurn);
    // Takes an effect out of play; its card goes to the removed or the discard pile.
    void EndInPlay(int card);
    // Where a used card goes: an event that occurred removes a "*" card, a lasting effect keeps
    // it in play, anything else discards it; The China Card passes to the opponent face down.
    void DisposeCard(int card, EPlayer player, bool eventOccurred);
    // A change of holder between the sides flies the card from `from` (the old holder's hand unless
    // it was being played) to the new holder's hand: the table moves a card's view only along a flight.
    void SetChinaCard(EPlayer holder, bool faceUp, ELocator from = ELocator::Hand);
    // Takes a card of the discard pile into the side's hand.
    void DiscardToHand(EPlayer side, int card);
    // Shows `owner`'s cards to `viewer` in the revealed tray and pauses for them (with no card,
    // only the log says so). The cards stay where they are; their views fly to the tray, and fly
    // back to wherever the cards then are when they leave it (Unreveal, EndReveal).
    void RevealCards(const std::vector<int16_t>& cards, EPlayer owner, EPlayer viewer);
    void Unreveal(int card);
    void EndReveal();
    void RecordPlayedCard(EPlayer side, int card);

    // Chance: the script's next value while it lasts, then the seeded generator.
    int RollDie();
    // A random pick among `count` things (a card from a hand); it counts as chance like a die.
    int RandomBelow(int count);

    // Flow.
    void Push(const Task& task) { m_State.m_Tasks.push_back(task); }
    void Ask(Decision decision);
    void EndGame(EPlayer winner, GameOverType type);
    bool GameOver() const { return m_State.m_GameOver; }

private:
    void EmitCardLocation(int card, engine::records::ECardLocation location);
    void EmitFlight(int card, ELocator from, int fromId, ELocator to, int toId);
    // Where a card's view rests: its holder's hand, else the draw pile, the discard or removed pile.
    std::pair<ELocator, int> RestingPlace(int card) const;
    void CheckVictoryPoints();
    // Aldrich Ames Remix keeps the US hand shown to the USSR: a card entering it is revealed too.
    void KeepHandShown(EPlayer side, int card);

    // The regions closed at the DEFCON level now, one bit per region; looked up again when the level moved.
    uint32_t ClosedRegions() const { return m_ClosedAtDefcon == m_State.m_Defcon ? m_Closed : LookUpClosedRegions(); }
    uint32_t LookUpClosedRegions() const;
    // The scoring regions a country lies in, one bit per region.
    static uint32_t RegionBits(const kelvorlib::data::CountryData& country);

    const RulesDatabase& m_Db;
    GameState& m_State;
    std::vector<GameEvent>* m_Events;
    mutable int32_t m_ClosedAtDefcon { -1 };
    mutable uint32_t m_Closed { 0 };
};

}
