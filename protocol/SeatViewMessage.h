#pragma once

#include "engine/records/GamePlayerRecords.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace protocol {

// One seat's view of a running game, as resume_game replies and game_update pushes carry it.
// The server builds it and the client reads it through this one type, so the two sides cannot
// disagree on a field; FromJson expects a body that MessageSchema has already passed.
struct SeatViewMessage
{
    int32_t m_GameId { 0 };
    int32_t m_Seat { 0 };
    // The saved-game payload of the state this seat may see; empty in a refusal.
    std::vector<std::byte> m_View;
    // Packed game event records since the seat's last view.
    std::vector<std::byte> m_Events;
    std::string m_Prompt;
    // Packed GameOption records of the seat's decision; empty when it has none.
    std::vector<std::byte> m_Options;
    // The seat that must decide, -1 for none.
    int32_t m_Decider { -1 };
    bool m_bOver { false };
    // Both players' clocks as of the moment the view was taken, in seat order.
    std::vector<engine::records::GamePlayerTimer> m_Timers;
    // The opponent's user id and PlayerOnlineStatus.
    int32_t m_Opponent { 0 };
    int32_t m_OpponentStatus { 0 };

    // The fields of the body, without "type", "id" or "re".
    nlohmann::json ToJson() const;
    static SeatViewMessage FromJson(const nlohmann::json& body);
};

}
