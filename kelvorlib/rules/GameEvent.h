#pragma once

#include "engine/records/EPlayer.h"
#include "engine/records/GameEvent.h"

#include <array>
#include <cstdint>

namespace kelvorlib::rules {

// The engine emits the event stream's own types.
using EGameEvent = engine::records::GameEvent::EventType;

// Animation locator indices that card and marker flights name.
enum class ELocator : int32_t
{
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
    CrisisStatecraft = 13, // a side's committed statecraft card (player id)
    CrisisDiscard = 14, // a side's used statecraft cards (player id)
    CrisisCard = 15, // the crisis card being resolved
    CrisisResult = 16, // the result slots, 1 to 6
};

// Achievement progress that only the rules can see: card feats, reported to the player who made
// them. The numbers are the front end's achievement ids.
enum class EAchievement : int32_t
{
    Gain3VPFromArmsRaceForcedMissileEnvy = 25,
    Gain3VPFromWeWillBuryYouWhileU2InPlay = 26,
    Gain6VPFromOPEC = 27,
    Gain7VPFromAllianceForProgress = 28,
    PlayVoiceOfAmerica3TimesInOneGame = 29,
    PlayVoiceOfAmericaAtTurn10AR8 = 30,
};

// One event of the engine's stream: its type and its record's 32-bit fields in record order,
// with player fields already holding player ids. The C layer writes them out as they are.
struct GameEvent
{
    static constexpr int k_MaxFields = 14;

    EGameEvent m_Type { EGameEvent::LogUpdated };
    std::array<int32_t, k_MaxFields> m_Fields {};
    uint8_t m_FieldCount { 0 };
    // A side when the event is for that side's player alone (achievement progress); NONE when
    // everyone may see it.
    engine::records::EPlayer m_Recipient { engine::records::EPlayer::NONE };

    bool operator==(const GameEvent&) const = default;
};

}
