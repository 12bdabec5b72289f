#pragma once

#include "kelvorlib/rules/Task.h"

namespace kelvorlib::rules {

class GameContext;

// One card's event: whether it can occur now for its owner (null: always) and its procedure,
// a step function over an Event task that keeps its progress in the task's fields.
struct CardEventEntry {
    bool (*m_CanOccur)(const GameContext& ctx, EPlayer owner) { nullptr };
    EStep (*m_Step)(GameContext& ctx, Task& task) { nullptr };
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
class CardEvents {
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

    // Lasting effects on operations: the modifier of the side's operations value (Containment,
    // Red Scare/Purge, Brezhnev Doctrine).
    static int OpsModifier(const GameContext& ctx, EPlayer side);
    // Regional bonus bits for a card the side plays for operations (EBonus values).
    static int BonusMask(const GameContext& ctx, int card, EPlayer side);
    // True when a lasting effect forbids the side to choose the country as a coup or realignment target.
    static bool TargetProtected(const GameContext& ctx, EPlayer side, int country);

    static void RegisterEarlyWar(CardEventEntry* table);
};

// Regional bonus points of operations: each is one extra point usable only while every point
// so far went to its region.
enum EBonus : int32_t {
    k_BonusAsia = 1 << 0,          // The China Card
    k_BonusSoutheastAsia = 1 << 1, // Vietnam Revolts, USSR plays
};

}
