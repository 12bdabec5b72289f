/*
 * Builds the JSON fields that creating a game and requesting a match have in common, or returns
 * nothing when a value is out of range, so callers must test the result before adding their own
 * fields.
 */
#include "kelvorlib/net/MessageFields.h"

#include "protocol/MessageTypes.h"

namespace kelvorlib::net {

std::optional<nlohmann::json> GameSettings(uint32_t seconds, const engine::records::GameParameters& parameters)
{
    const auto flags = static_cast<int64_t>(parameters.additionalCardFlags);
    const auto scenario = static_cast<int64_t>(parameters.scenario);
    const auto sides = static_cast<int64_t>(parameters.chooseSidesMethod);
    const int64_t influence = parameters.additionalInfluence;
    // Bounds are inclusive and nothing is clamped: flags of 15 pass, 16 refuses the whole set.
    if (seconds < 1 || seconds > protocol::k_MaxGameSeconds || flags < 0 || flags > 15 || scenario < 0 || scenario > 3
        || sides < 0 || sides > 3 || influence < -protocol::k_MaxExtraInfluence
        || influence > protocol::k_MaxExtraInfluence)
        return std::nullopt;
    return nlohmann::json { { "seconds", seconds },
                            { "flags", flags },
                            { "scenario", scenario },
                            { "sides", sides },
                            { "influence", influence } };
}

}
