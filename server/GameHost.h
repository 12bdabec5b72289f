#pragma once

#include "engine/records/EPlayerSide.h"
#include "engine/records/GameParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace server {

// One running game as the server sees it: the authoritative rules behind a narrow door, so the
// services around it neither know the rules engine nor trust a client. Seats are 0 (the creator)
// and 1. Everything a seat receives is already cut down to what that seat may know.
class GameHost
{
public:
    struct Player
    {
        int32_t m_UserId { 0 };
        std::string m_Name;
        std::array<uint16_t, 2> m_Avatars {};
        uint16_t m_Rating { 0 };
    };

    // What one seat sees now.
    struct SeatView
    {
        // The seat's view of the state (no hidden cards, no deck order, no generator state).
        std::vector<std::byte> m_View;
        // The game events for this seat since its last TakeEvents, as packed event records.
        std::vector<std::byte> m_Events;
        std::string m_Prompt;
        // The seat's option list as packed option records; empty when the seat has no decision.
        std::vector<std::byte> m_Options;
    };

    virtual ~GameHost() = default;

    // Bit 0: seat 0 must decide; bit 1: seat 1. Both for a decision the seats make together.
    virtual int32_t DecisionSeats() const = 0;
    // Answers the seat's pending decision; false, with nothing changed, when the seat has none or
    // the position or datum is not allowed.
    virtual bool Apply(int seat, int32_t position, uint32_t data) = 0;
    virtual void Forfeit(int seat) = 0;
    virtual bool IsOver() const = 0;
    // The winning seat, or -1 for a draw (or while the game runs).
    virtual int WinnerSeat() const = 0;
    virtual engine::records::EPlayerSide SideOf(int seat) const = 0;
    // Bits 0-3 the action round, bits 4-7 the turn, as a game header carries them.
    virtual int32_t PackedRound() const = 0;
    // The view of the seat; the events part is handed out once.
    virtual SeatView TakeView(int seat) = 0;
};

// Makes games; a restarted server rebuilds each game from its seed and its stored moves.
class GameHostFactory
{
public:
    virtual ~GameHostFactory() = default;
    virtual std::unique_ptr<GameHost> Create(const engine::records::GameParameters& parameters,
                                             const std::array<GameHost::Player, 2>& players, uint32_t seed)
        = 0;
};

}
