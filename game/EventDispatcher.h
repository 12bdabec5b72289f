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
    // A marker flight to or from a country: the record's fields go to the controller's handler as
    // they stand, count the field that differs between the kinds (influence or target type).
    using CountryFlight = void (KelvorDrovik::*)(int32_t, int32_t, int32_t, int32_t, int32_t);
    template <typename Record>
    void ForwardCountryFlight(const GameEventDecoder::Event& event, CountryFlight handler, int32_t Record::*count);

    KelvorDrovik& m_Controller;
    PopupEvents m_Popups;
};

}
