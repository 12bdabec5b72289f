#pragma once

#include <string>
#include <vector>

namespace platform::scene {
class World;
}
namespace game {
class KelvorDrovik;
}

namespace tablebot {

// Compares what the table shows with the library's state records while the table is settled:
// both sides' influence in every country, the turn, victory point and DEFCON tracks, the local
// hand and both banners' hand sizes, and the cards in play. Each mismatch is one line.
class TableAudit
{
public:
    static std::vector<std::string> Compare(const platform::scene::World& world, const game::KelvorDrovik& controller);
};

}
