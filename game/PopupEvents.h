#pragma once

#include "engine/records/GameEvent.h"
#include "game/EPopups.h"
#include "game/GameEventDecoder.h"

namespace game {

class KelvorDrovik;

// The game events that open a popup: the announcements (round, turn, DEFCON, end of turn, headline,
// reshuffle) as the announcements setting allows, the results of rolls, scoring, bidding and the
// end of the game, and the OSTREL crisis display.
class PopupEvents
{
public:
    explicit PopupEvents(KelvorDrovik& controller) : m_Controller(controller) { }

    void HandleAnnouncementEvent(const GameEventDecoder::Event& event);
    void HandleResultEvent(const GameEventDecoder::Event& event);
    void HandleCrisisEvent(const GameEventDecoder::Event& event);

private:
    void HandleScoringCardPlayed(const engine::records::GameEvent::ScoringCardPlayed& event);
    // Nothing while announcements are off; automatic announcements close by themselves.
    template <typename Popup, typename Fill>
    void Announce(EPopups id, Fill fill);
    // Fills the popup and makes it the current one; nothing without it.
    template <typename Popup, typename Fill>
    void OpenPopup(EPopups id, Fill fill);
    // Reads the event's record and opens the popup filled from it.
    template <typename Record, typename Popup, typename Fill>
    void OpenFromRecord(const GameEventDecoder::Event& event, EPopups id, Fill fill);

    KelvorDrovik& m_Controller;
};

}
