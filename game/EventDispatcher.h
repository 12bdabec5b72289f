#pragma once

#include "engine/records/GameEvent.h"
#include "game/GameEventDecoder.h"
#include "game/PopupEvents.h"

namespace game {

class KelvorDrovik;

// Hands each of the library's game event records to its handler: the table's state goes to the
// controller's mirror and tracks, animation events to the flights, and the announcement, result and
// crisis records to the popups they open.
class EventDispatcher
{
public:
    explicit EventDispatcher(KelvorDrovik& controller) : m_Controller(controller), m_Popups(controller) { }

    void Dispatch(const GameEventDecoder::Event& event);

private:
    void HandleLoadProgress(float progress);
    void HandleSidesAssigned();
    void HandleCountryInfluence(const engine::records::GameEvent::CountryInfluence& event);
    void HandleSpaceRaceTrack(const engine::records::GameEvent::SpaceRaceTrack& event);
    void HandleCommitRequest(const engine::records::GameEvent::CommitPlayerDecision& event);

    KelvorDrovik& m_Controller;
    PopupEvents m_Popups;
};

}
