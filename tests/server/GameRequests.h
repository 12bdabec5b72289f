#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace server::test {

// What a game creation request may vary; the rest is a two-player open game of the standard
// scenario with the sides chosen by the creator.
struct NewGame
{
    int32_t m_Invite { 0 };
    int32_t m_Seconds { 2700 };
    uint32_t m_Flags { 0 };
    int32_t m_Influence { 0 };
};

inline nlohmann::json CreateGameBody(const NewGame& game = {})
{
    return { { "type", "create_game" },
             { "max_players", 2 },
             { "invite", game.m_Invite },
             { "seconds", game.m_Seconds },
             { "flags", game.m_Flags },
             { "scenario", 0 },
             { "sides", 0 },
             { "influence", game.m_Influence } };
}

}
