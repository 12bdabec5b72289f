#pragma once

#include "kelvorlib/rules/CrisisState.h"
#include "kelvorlib/rules/Option.h"
#include "kelvorlib/rules/Random.h"
#include "kelvorlib/rules/RollRecords.h"
#include "kelvorlib/rules/Task.h"
#include "kelvorlib/rules/TurnLog.h"

#include <array>
#include <vector>

namespace kelvorlib::rules {

// A card whose lasting effect is in play, with the side that owns the effect.
struct CardInPlay
{
    int16_t m_Card { 0 };
    EPlayer m_Owner { EPlayer::NONE };
    bool m_UntilEndOfTurn { false };

    bool operator==(const CardInPlay&) const = default;
};

// The cards each side played in one turn, headline first (instance ids).
struct TurnPlayedCards
{
    static constexpr int k_MaxCards = 10;
    std::array<std::array<int16_t, k_MaxCards>, 2> m_Cards {};
    std::array<uint8_t, 2> m_Count {};

    bool operator==(const TurnPlayedCards&) const = default;
};

// Draw order and die results that replace the shuffle and the dice (the tutorial's script).
// When a list runs out the seeded generator takes over.
struct ChanceScript
{
    std::vector<int16_t> m_DrawOrder; // card numbers, top of the draw pile first
    std::vector<int8_t> m_Dice;
    uint16_t m_NextDie { 0 };

    bool operator==(const ChanceScript&) const = default;
};

// The whole game as one plain value: copying it copies the game, comparing it compares games.
// Nothing in it points into itself, so a copy can be kept as the move buffer's snapshot, handed
// to the computer opponent to try moves on, or saved. Piles are ordered lists of card numbers
// (the draw pile's top is its back); influence is indexed by country id and side index.
// Everything the rules read and change. GameState adds the turn log, which only the front end
// reads: trials and searches copy a PlayState's worth and leave the log behind.
struct PlayState
{
    // Parameters of the game.
    kelvorlib::data::EScenario m_Scenario { kelvorlib::data::EScenario::STANDARD };
    uint32_t m_CardFlags { 0 };
    int32_t m_ChooseSidesMethod { 0 };
    int32_t m_AdditionalInfluence { 0 }; // > 0 for the US, < 0 for the USSR
    int32_t m_BidInfluence { 0 }; // the part of the extra influence that came from a bid
    std::array<int32_t, 2> m_SeatPlayerId { -1, -1 }; // seat 0 is the creator
    std::array<int32_t, 2> m_SidePlayerId { -1, -1 }; // by side; -1 until sides are assigned

    // Tracks.
    int32_t m_Turn { 0 };
    int32_t m_ActionRound { 0 };
    EPlayer m_Phasing { EPlayer::NONE };
    bool m_EndOfTurn { false };
    int32_t m_VP { 0 };
    int32_t m_Defcon { 5 };
    std::array<int32_t, 2> m_MilOps {};
    std::array<int32_t, 2> m_Space {};
    std::array<int32_t, 2> m_Spaced {};
    // By side: the alternate track's once-per-turn abilities used this turn.
    std::array<bool, 2> m_UsedInfluenceReduction {};
    std::array<bool, 2> m_UsedCoupReroll {};
    EPlayer m_ChinaHolder { EPlayer::USSR };
    bool m_ChinaFaceUp { true };
    bool m_MidWarAdded { false };
    bool m_LateWarAdded { false };

    // Map.
    std::array<std::array<int16_t, 2>, k_CountryCount> m_Influence {};

    // Cards.
    std::array<std::vector<int16_t>, 2> m_Hand;
    std::vector<int16_t> m_Deck;
    std::vector<int16_t> m_Discard;
    std::vector<int16_t> m_Removed;
    std::vector<CardInPlay> m_InPlay;
    std::array<int16_t, 2> m_Headline {};
    std::array<bool, 2> m_HeadlineRevealed {};
    std::vector<int16_t> m_Resolving;
    std::vector<int16_t> m_Revealed;
    EPlayer m_RevealPlayer { EPlayer::NONE };
    // By side: the card discarded in the last failed attempt to escape the side's trap (0 when
    // none), so the trap record can show it while the trap still holds.
    std::array<int16_t, 2> m_TrapDiscard {};
    uint32_t m_Flags { 0 }; // EGameFlag bits
    CrisisState m_Crisis;

    // Rounds of the current turn.
    std::array<int8_t, 2> m_RoundsPlayed {};
    std::array<bool, 2> m_ExtraRound {};
    std::array<TurnPlayedCards, 11> m_PlayedCards {};

    // Chance.
    Random m_Random;
    ChanceScript m_Script;
    uint32_t m_ChanceCount { 0 }; // dice rolled and hidden cards revealed so far

    // Flow.
    std::vector<Task> m_Tasks;
    bool m_HasPending { false };
    Decision m_Pending;
    std::array<int8_t, k_CountryCount> m_PickCounts {}; // per-country picks of the running event step

    // Results kept for the records.
    CoupRecord m_LastCoup;
    RealignRecord m_LastRealign;
    WarRecord m_LastWar;
    SpaceRaceRecord m_LastSpaceRace;

    // End of the game.
    bool m_GameOver { false };
    EPlayer m_Winner { EPlayer::NONE };
    GameOverType m_GameOverType { GameOverType::None };

    int16_t Influence(int country, EPlayer side) const { return m_Influence[country][Index(side)]; }
    bool HasFlag(EGameFlag flag) const { return (m_Flags & static_cast<uint32_t>(flag)) != 0; }
    void SetFlag(EGameFlag flag) { m_Flags |= static_cast<uint32_t>(flag); }
    const CardInPlay* FindInPlay(int card) const
    {
        for (const CardInPlay& entry : m_InPlay)
            if (entry.m_Card == card)
                return &entry;
        return nullptr;
    }
    bool IsInPlay(int card) const { return FindInPlay(card) != nullptr; }

    bool operator==(const PlayState&) const = default;
};

struct GameState : PlayState
{
    TurnLog m_Log;

    // The same game with an empty log.
    GameState WithoutLog() const
    {
        GameState copy;
        static_cast<PlayState&>(copy) = *this;
        return copy;
    }

    bool operator==(const GameState&) const = default;
};

}
