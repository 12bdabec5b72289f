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

// The game log against the library's turn log: one item per entry, and the newest item named as
// the library's newest entry reads (the move just made).
class LogAudit
{
public:
    static std::vector<std::string> Compare(const platform::scene::World& world, const game::KelvorDrovik& controller);
};

}
