#pragma once

#include "engine/records/GameEvent.h"

#include <array>
#include <cstdint>

namespace kelvorlib::rules {

// The engine emits the event stream's own types.
using EGameEvent = engine::records::GameEvent::EventType;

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
