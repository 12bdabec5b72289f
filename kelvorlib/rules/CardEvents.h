#pragma once

#include "kelvorlib/rules/Task.h"

#include "kelvorlib/rules/RulesTypes.h"

#include <array>
#include <vector>

namespace kelvorlib::rules {

class GameContext;

// The lasting effects behind one modifier, each with its share, so that a record can name the
// cards whose total it shows. At most four effects ever meet in one modifier.
struct ModifierCards
{
    struct Entry
    {
        int16_t m_Card { 0 };
        EPlayer m_Owner { EPlayer::NONE };
        int32_t m_Amount { 0 };
    };
    std::array<Entry, 4> m_Entries {};
    int32_t m_Count { 0 };

    void Add(int card, EPlayer owner, int amount)
    {
        if (m_Count < static_cast<int32_t>(m_Entries.size()))
            m_Entries[m_Count++] = { static_cast<int16_t>(card), owner, amount };
    }
    int32_t Total() const
    {
        int32_t total = 0;
        for (int32_t i = 0; i < m_Count; ++i)
            total += m_Entries[i].m_Amount;
        return total;
    }
};

// One card's event: whether it can occur now for its owner (null: always) and its procedure,
// a step function over an Event task that keeps its progress in the task's fields.
struct CardEventEntry
{
    bool (*m_CanOccur)(const GameContext& ctx, EPlayer owner) { nullptr };
    EStep (*m_Step)(GameContext& ctx, Task& task) { nullptr };
};

// The events by card number. Each card has at most one: a second registration for a card is a
// fault of the tables (two implementations, one of them silently lost), so it is refused.
class CardEventTable
{
public:
    // Throws std::logic_error for a card out of range, an entry without a step, or a card that
    // already has an event.
    void Add(int card, CardEventEntry entry);
    const CardEventEntry& operator[](int card) const { return m_Entries[card]; }

private:
    std::array<CardEventEntry, k_CardCount> m_Entries {};
};

// The register of card events and the lasting-effect queries that the core rules ask of
// cards in play. Each period's events live in their own file (EarlyWarEvents.cpp, ...) and
// fill their rows of the table; a card without a row has no event yet and stays out of the
// decks. Scoring cards need no row: their event is the scoring of their region.
//
// An event runs as an Event task (m_Side = its owner, m_Card = the card). Its step function
// starts with m_Step 0, may post one decision at a time (returning EStep::Wait and reading the
// answer with Task::TakeAnswer on its next call), may push generic sub-tasks (influence picks,
// granted operations, wars) and returns EStep::Done when it is over. A lasting effect is a card put
// in play (GameContext::PutInPlay) or a game flag; the queries below read them.
class CardEvents
{
public:
    static bool HasEvent(const GameContext& ctx, int card);
    static bool CanOccur(const GameContext& ctx, int card, EPlayer owner);
    // The side whose event the card is when `player` uses it: the printed side, or the player for a neutral card.
    static EPlayer EventOwner(const GameContext& ctx, int card, EPlayer player);
    static Task MakeEvent(int card, EPlayer owner);
    static EStep StepEvent(GameContext& ctx, Task& task);

    // Generic event step: `picks` choices of countries among `candidates`, each changing
    // influence as `mode` says by `amount`, at most `perCountry` picks per country (0 = no limit).
    static Task MakeInfluencePicks(int card, EPlayer side, int picks, EPickMode mode, int perCountry, int filter,
                                   const CountrySet& candidates, int amount = 1);
    static EStep StepInfluencePicks(GameContext& ctx, Task& task);
    // Events whose whole effect is a lasting one of the event's player: until the end of the
    // turn, or for the game (until a card cancels it).
    static EStep LastsUntilEndOfTurn(GameContext& ctx, Task& task);
    static EStep LastsForTheGame(GameContext& ctx, Task& task);

    // Lasting effects on operations: the modifier of the side's operations value (Containment,
    // Red Scare/Purge, Brezhnev Doctrine).
    static int OpsModifier(const GameContext& ctx, EPlayer side);
    static ModifierCards OpsModifierCards(const GameContext& ctx, EPlayer side);
    // Regional bonus bits for a card the side plays for operations (EBonus values).
    static int BonusMask(const GameContext& ctx, int card, EPlayer side);
    // True when a lasting effect forbids the side to choose the country as a coup or realignment target.
    static bool TargetProtected(const GameContext& ctx, EPlayer side, int country);
    // True when a lasting effect forbids the side's coups (not its realignments) in the country
    // (The Reformer: no USSR coups in Europe).
    static bool CoupForbidden(const GameContext& ctx, EPlayer side, int country);
    // Die modifiers of lasting effects: the side's coup in the country (Latin American Death
    // Squads) and the side's die in the realignments it makes (Iran-Contra Scandal).
    static int CoupDieModifier(const GameContext& ctx, EPlayer side, int country);
    static int RealignDieModifier(const GameContext& ctx, EPlayer side);
    static ModifierCards CoupDieModifierCards(const GameContext& ctx, EPlayer side, int country);
    static ModifierCards RealignDieModifierCards(const GameContext& ctx, EPlayer side);
    // True when a lasting effect closes the country to the side's operations influence (Chernobyl).
    static bool OperationsInfluenceForbidden(const GameContext& ctx, EPlayer side, int country);
    // True when an event in play gives the side an extra action round this turn (North Sea Oil).
    static bool GrantsExtraRound(const GameContext& ctx, EPlayer side);
    // The lasting effects that react to a coup attempt once its target is chosen, before the
    // roll (Yuri and Samantha). The game may end here.
    static void OnCoupAttempt(GameContext& ctx, EPlayer side, int country);

    // Mid War lasting effects (MidWarEffects.cpp).
    // A US coup in a battleground leaves DEFCON alone under Nuclear Subs.
    static bool CoupDegradesDefcon(const GameContext& ctx, EPlayer side);
    // Cuban Missile Crisis: a coup attempt of the side loses the game.
    static bool CoupLoses(const GameContext& ctx, EPlayer side);
    // The abilities the side may use beside its round's card list and its coup targets
    // (Cuban Missile Crisis' removal), and their use; the interrupted list is asked again.
    static void AddAbilities(const GameContext& ctx, EPlayer side, std::vector<Option>& options);
    static void UseAbility(GameContext& ctx, EPlayer side, int abilityId);
    // The card in play that offers an ability id (0 for none).
    static int AbilityCard(int abilityId);
    // The trap card that holds the side (Quagmire, Bear Trap), 0 when it plays freely; the list
    // of a held round; and a trap discard with its escape roll.
    static int Trap(const GameContext& ctx, EPlayer side);
    static std::vector<Option> TrapOptions(const GameContext& ctx, EPlayer side, int trap);
    static void TrapDiscard(GameContext& ctx, EPlayer side, int trap, int card);
    // The side must play Missile Envy for operations in this round (and may not headline it);
    // Missile Envy's event imposes the duty on the side it passes to.
    static bool MissileEnvyDuty(const GameContext& ctx, EPlayer side);
    static void ImposeMissileEnvyDuty(GameContext& ctx, EPlayer side);
    // The cards that may go with UN Intervention: the side's cards of the opponent's event.
    static std::vector<int16_t> InterventionPartners(const GameContext& ctx, EPlayer side);
    // A side's use of a card is fixed, before anything of it happens: in its action round
    // (`actionRound`; card 0 for a round passed or spent on a trap), as a headline, or for a card
    // an event hands it. We Will Bury You and Flower Power react here.
    static void OnPlayChosen(GameContext& ctx, EPlayer side, int card, EUse use, bool actionRound);
    // The start and the end of an action round or of the headline phase (NORAD).
    static void OnRoundStart(GameContext& ctx);
    static void OnRoundEnd(GameContext& ctx);

    static void RegisterEarlyWar(CardEventTable& table);
    static void RegisterMidWar(CardEventTable& table);
    static void RegisterLateWar(CardEventTable& table);
    static void RegisterPromos(CardEventTable& table);
    static void RegisterScenarioCards(CardEventTable& table);
    // Every card's event, registered once.
    static CardEventTable BuildTable();

    // The lowest DEFCON the game may reach now: 2 while Stanislav Petrov holds it, else 1.
    static int DefconFloor(const GameContext& ctx);
    // Kremlin Flu holds the USSR's next action round to its scoring cards: the round's start
    // marks it, its list keeps only the scoring cards (none: the round is lost), its end ends
    // the effect.
    static void KremlinFluRoundStart(GameContext& ctx, EPlayer side);
    static bool KremlinFluRound(const GameContext& ctx, EPlayer side);
    static void KremlinFluOptions(const GameContext& ctx, EPlayer side, std::vector<Option>& options);
    static void KremlinFluRoundEnd(GameContext& ctx);
};

// Regional bonus points of operations: each is one extra point usable only while every point
// so far went to its region.
enum EBonus : int32_t
{
    k_BonusAsia = 1 << 0, // The China Card
    k_BonusSoutheastAsia = 1 << 1, // Vietnam Revolts, USSR plays
};

}
