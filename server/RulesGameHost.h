#pragma once

#include "server/GameHost.h"

#include "kelvorlib/api/Seat.h"
#include "kelvorlib/rules/Engine.h"

#include <memory>

namespace server {

// A game run by the library's own rules engine. The players' user ids are the engine's player
// ids. What a seat receives is cut down before it leaves: its view is the saved-game payload of
// a copy of the state in which the opponent's hand, the opponent's unrevealed headline, the
// opponent's face-down statecraft card and the draw pile are one sorted pool dealt back in the
// same counts, the crises still to come are sorted, the generator and any scripted
// chance are blanked, and the opponent's open decision is the one the view's own cards offer; its
// events name no card that goes to the opponent's hand, unrevealed headline or face-down slot.
class RulesGameHost : public GameHost
{
public:
    RulesGameHost(const kelvorlib::rules::RulesDatabase& db, const engine::records::GameParameters& parameters,
                  const std::array<Player, 2>& players, uint32_t seed);

    int32_t DecisionSeats() const override;
    bool Apply(int seat, int32_t position, uint32_t data) override;
    void Forfeit(int seat) override;
    bool IsOver() const override;
    int WinnerSeat() const override;
    engine::records::EPlayerSide SideOf(int seat) const override;
    int32_t PackedRound() const override;
    SeatView TakeView(int seat) override;

    // The state a seat may see, and the whole state (exposed for tests of the cut).
    kelvorlib::rules::GameState SeatState(int seat) const;
    const kelvorlib::rules::GameState& FullState() const { return m_Engine.State(); }

private:
    // What the second bidder's view holds in place of the first bid: the USSR with no extra influence.
    static constexpr int32_t k_BidStandIn = -1;

    void CollectEvents();
    int SeatOfPlayer(int32_t playerId) const;
    kelvorlib::rules::EPlayer SideOfSeat(int seat) const;
    bool Hides(const kelvorlib::rules::GameEvent& event, int seat) const;
    // The opponent's waiting decision as the view's state offers it.
    kelvorlib::rules::Decision OfferedOnView(const kelvorlib::rules::GameState& view) const;

    kelvorlib::rules::Engine m_Engine;
    engine::records::GameParameters m_Parameters;
    std::array<kelvorlib::api::Seat, 2> m_Seats;
    std::array<std::vector<std::byte>, 2> m_Events;
};

class RulesGameHostFactory : public GameHostFactory
{
public:
    explicit RulesGameHostFactory(std::shared_ptr<const kelvorlib::rules::RulesDatabase> db) : m_Db(std::move(db)) { }

    std::unique_ptr<GameHost> Create(const engine::records::GameParameters& parameters,
                                     const std::array<GameHost::Player, 2>& players, uint32_t seed) override;

private:
    std::shared_ptr<const kelvorlib::rules::RulesDatabase> m_Db;
};

}
