#pragma once

#include "game/GameEventDecoder.h"

#include <cstdint>
#include <memory>

namespace game {

class ActionButtons;
class HotseatHandOver;
class KelvorDrovik;
class RegionScorePanels;

// One frame of the controller. Unless the table is frozen (not initialised, paused, a game left,
// the profile view open, a card magnified) it watches both players for a forfeit, pumps the library
// for a batch of game events and hands the records to the controller one at a time, takes the
// option list and looks for a hot-seat hand-over once the batch is used up, and refreshes the
// buttons, the prompt bar and the score panels. A hand-over, a popup that blocks the game, a help
// panel and a waited-for flight hold the pump; once loading is complete so do Commit, Continue and
// the tutorial.
class FrameLoop
{
public:
    FrameLoop(KelvorDrovik& controller, ActionButtons& buttons, HotseatHandOver& handOver,
              RegionScorePanels& scorePanels);
    ~FrameLoop();

    // An empty event buffer for the game being entered.
    void Start();
    void Run();
    // Records of the current batch not yet dispatched.
    int32_t Remaining() const;
    void DropRemaining();

private:
    void WatchForfeits();
    bool MayPump() const;
    // Dispatches the batch under way; a new one is asked for only when bAskLibrary holds.
    void Pump(bool bAskLibrary);
    void EndOfBatch();

    KelvorDrovik& m_Controller;
    ActionButtons& m_Buttons;
    HotseatHandOver& m_HandOver;
    RegionScorePanels& m_ScorePanels;
    std::unique_ptr<GameEventDecoder> m_Events;
};

}
