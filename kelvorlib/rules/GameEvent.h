#pragma once

#include <array>
#include <cstdint>

namespace kelvorlib::rules {

// The game event types the engine emits; the numbers are the event stream's.
enum class EGameEvent : int32_t {
    OutputEventPause = 1,
    OutputEventAnimationCard = 2,
    OutputEventAnimationAddInfluence = 3,
    OutputEventAnimationRemoveInfluence = 4,
    OutputEventAnimationTargetCountry = 5,
    OutputEventAnimationVictoryPoints = 6,
    CountryDefinition = 7,
    CountryInfluence = 8,
    CardLocation = 9,
    CardInPlayStatus = 10,
    ActionRound = 11,
    PhasingPlayer = 12,
    TurnNumber = 13,
    VPTrack = 14,
    DefconLevel = 15,
    MilitaryOps = 16,
    SpaceRaceTrack = 17,
    CardsSpaced = 18,
    ChinaCard = 19,
    GameOver = 20,
    AssignSides = 21,
    Realignment = 28,
    PushResolveCard = 29,
    PopResolveCard = 30,
    PushRevealCard = 31,
    PopRevealCard = 32,
    SetRevealCardPlayer = 33,
    SetHeadlineCardRevealed = 34,
    CommitPlayerDecision = 36,
    CoupRoll = 37,
    WarRoll = 38,
    SpaceRaceRoll = 39,
    ScoringCardPlayed = 41,
    FinalScoring = 42,
    EffectRoll = 43,
    EndTurn = 44,
    HeadlineAnnounce = 45,
    Reshuffle = 46,
    PauseForRevealedCards = 47,
    BiddingResults = 49,
    LogUpdated = 99,
};

// Animation locator indices that card and marker flights name.
enum class ELocator : int32_t {
    None = 0,
    Hand = 1,
    CardInPlay = 2,
    DrawPile = 3,
    Discard = 4,
    Removed = 5,
    Resolving = 6,
    Revealed = 7,
    Headline = 8,
    Announcement = 9,
    InPlayDiscard = 10,
    Country = 11,
    VPCounter = 12,
};

// One event of the engine's stream: its type and its record's 32-bit fields in record order,
// with player fields already holding player ids. The C layer writes them out as they are.
struct GameEvent {
    static constexpr int k_MaxFields = 14;

    EGameEvent m_Type { EGameEvent::LogUpdated };
    std::array<int32_t, k_MaxFields> m_Fields {};
    uint8_t m_FieldCount { 0 };

    bool operator==(const GameEvent&) const = default;
};

}
