#pragma once

#include "engine/records/GameData.h"
#include "engine/records/GameParameters.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace popups {

// The names the log's wording needs from the table and the library, so that the wording itself
// stays a plain function of the entries.
struct GameLogNames
{
    // True when the player id plays the USSR; every other answer reads as the US.
    std::function<bool(int32_t playerID)> isUSSR;
    // By card number and by country id; empty outside their tables.
    std::function<std::string(int32_t number)> cardName;
    std::function<std::string(int32_t countryID)> countryName;
    // The display name of a player id, already escaped for marked-up labels.
    std::function<std::string(int32_t playerID)> playerName;
    // The players of the USSR and US sides, -1 while unassigned.
    int32_t ussrPlayerID { -1 };
    int32_t usPlayerID { -1 };
    engine::records::GameParameters parameters {};
    // The starting time of an online game's timers; empty offline.
    std::string timerLabel;
};

// One log item's texts, rendered afresh from its entries.
struct GameLogItemText
{
    std::string name;
    std::string desc;
    std::string detail;
    // 1 colours the item for the US, -1 for the USSR, 0 leaves its colours.
    int32_t colour { 0 };
    // The turn an action round or headline entry files the item under.
    std::optional<int32_t> turn;
    // A headline entry asks for its turn's header.
    std::optional<int32_t> headlineTurn;
};

// The English wording of the library's turn-log entries.
class GameLogText
{
public:
    static GameLogItemText Render(std::span<const engine::records::GameData::GameTurnLogEntry> entries,
                                  const GameLogNames& names);
};

}
