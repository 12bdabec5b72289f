#pragma once

#include <cstdint>

namespace game {

class KelvorDrovik;

// The hot-seat hand-over: when the library's local player changes after a batch, the hand-over
// screen shows the incoming player and holds the game; its tap rebuilds the table for that player.
class HotseatHandOver
{
public:
    explicit HotseatHandOver(KelvorDrovik& controller) : m_Controller(controller) { }

    void Detect();
    void Show(int32_t playerID, bool bIncomingIsUS);
    // Nothing unless a hand-over is waiting.
    void OnScreenPressed();

private:
    KelvorDrovik& m_Controller;
};

}
