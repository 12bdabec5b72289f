#pragma once

#include "server/GameHost.h"

#include <array>

namespace server::test {

// A tiny game behind the host interface, so the services can be tested without the rules engine:
// the seats take turns (seat 0 first), each choosing one of three options worth 1 to 3 points;
// after k_Moves moves the higher score wins. Each seat also holds a secret drawn from the seed
// that only its own view carries, as a hand would be.
class CountingGameHost : public GameHost
{
public:
    static constexpr int k_Moves = 6;
    static constexpr int k_Options = 3;

    // The second secret is the first moved on by 1 to 199, so the seats' secrets never match.
    // live counts the hosts in existence.
    CountingGameHost(uint32_t seed, int& live)
        : m_Secrets { static_cast<uint8_t>(seed % 251), static_cast<uint8_t>(seed % 251 + 1 + seed % 199) }
        , m_Live(live)
    {
        ++m_Live;
    }
    ~CountingGameHost() override { --m_Live; }

    int32_t DecisionSeats() const override { return IsOver() ? 0 : 1 << (m_Played % 2); }
    bool Apply(int seat, int32_t position, uint32_t) override
    {
        if (IsOver() || !(DecisionSeats() & (1 << seat)) || position < 0 || position >= k_Options)
            return false;
        m_Scores[seat] += position + 1;
        ++m_Played;
        for (auto& events : m_Events)
            events.push_back(static_cast<std::byte>(position));
        return true;
    }
    void Forfeit(int seat) override { m_Forfeited = seat; }
    bool IsOver() const override { return m_Forfeited >= 0 || m_Played >= k_Moves; }
    int WinnerSeat() const override
    {
        if (m_Forfeited >= 0)
            return 1 - m_Forfeited;
        if (!IsOver() || m_Scores[0] == m_Scores[1])
            return -1;
        return m_Scores[0] > m_Scores[1] ? 0 : 1;
    }
    engine::records::EPlayerSide SideOf(int seat) const override
    {
        return seat == 0 ? engine::records::EPlayerSide::E_PLAYERSIDE_USSR
                         : engine::records::EPlayerSide::E_PLAYERSIDE_US;
    }
    int32_t PackedRound() const override { return (1 << 4) | (m_Played / 2); }
    SeatView TakeView(int seat) override
    {
        SeatView view;
        view.m_View = { static_cast<std::byte>(m_Scores[0]), static_cast<std::byte>(m_Scores[1]),
                        static_cast<std::byte>(m_Played), static_cast<std::byte>(m_Secrets[seat]) };
        view.m_Events = std::move(m_Events[seat]);
        m_Events[seat].clear();
        if (DecisionSeats() & (1 << seat)) {
            view.m_Prompt = "Choose";
            view.m_Options.resize(64 * k_Options);
        }
        return view;
    }

private:
    std::array<uint8_t, 2> m_Secrets {};
    std::array<int, 2> m_Scores {};
    int m_Played { 0 };
    int m_Forfeited { -1 };
    std::array<std::vector<std::byte>, 2> m_Events;
    int& m_Live;
};

class CountingGameFactory : public GameHostFactory
{
public:
    std::unique_ptr<GameHost> Create(const engine::records::GameParameters&, const std::array<GameHost::Player, 2>&,
                                     uint32_t seed) override
    {
        ++m_Created;
        return std::make_unique<CountingGameHost>(seed, m_Live);
    }

    int m_Created { 0 };
    int m_Live { 0 };
};

}
