#pragma once

#include "engine/records/GameParameters.h"
#include "kelvorlib/api/GameSession.h"
#include "kelvorlib/api/Seat.h"
#include "kelvorlib/api/WorldBlob.h"
#include "kelvorlib/rules/GameState.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvorlib::api {

// The payload of a saved game: the game's parameters, its seats, the tutorial's script positions
// and the whole rules state, field by field. One description of the fields serves both
// directions, so the writer and the reader cannot drift apart. Reading checks every value against
// the range its field allows and then the state as a whole (each card in one place, a waiting
// decision with a task to answer it), because a blob comes back from a file the player can touch.
class SessionSerializer
{
public:
    struct Contents
    {
        engine::records::GameParameters m_Parameters;
        std::array<Seat, 2> m_Seats;
        std::optional<GameSession::Tutorial> m_Tutorial;
        rules::GameState m_State;
    };

    // In an older `version` the fields added since are left out, as that version wrote them.
    static std::vector<std::byte> Write(const Contents& contents, int32_t version = WorldBlob::k_Version);
    // False with the reason in error when the payload is not a sound game. `version` is the
    // world blob format it was written in (an older one lacks the fields added since).
    static bool Read(const rules::RulesDatabase& db, std::span<const std::byte> payload, Contents& contents,
                     std::string& error, int32_t version = WorldBlob::k_Version);

private:
    static std::string CheckState(const rules::RulesDatabase& db, const rules::GameState& state);
};

}
