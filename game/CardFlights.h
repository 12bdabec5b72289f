#pragma once

#include "platform/scene/SceneObject.h"

#include "platform/scene/Handle.h"

#include <cstdint>
#include <vector>

namespace game {

class KelvorDrovik;

// The cards the controller flies between the animation locators for the library's card events.
// A card announced on its way stops at the announcement place first; a lasting effect's source
// card flies in the card's place; an announced card that carries a state shows that state's
// banner from its arrival at the announcement place until it lands.
class CardFlights
{
public:
    using SceneObject = platform::scene::SceneObject;

    explicit CardFlights(KelvorDrovik& controller) : m_Controller(controller) { }

    // A card the player holds on the pointer flies once it is let go: the end of the drag would
    // otherwise send it back to its row after the library has sent it elsewhere.
    void Fly(int32_t card_instance_id, int32_t sourceLocatorIndex, int32_t sourceLocatorInstanceID,
             int32_t destinationLocatorIndex, int32_t destinationLocatorInstanceID, int32_t animation_event_hint);
    // The held flights of the cards let go, in the order the library sent them.
    void FlyLetGo();
    // The banner goes on at the announcement place and comes off when the card lands.
    void OnAnnouncedCardArrived(SceneObject* object);
    void OnAnnouncedCardLanded(SceneObject* object);

private:
    struct HeldFlight
    {
        platform::scene::Handle<SceneObject> m_Card;
        int32_t m_CardInstanceID { 0 };
        int32_t m_SourceIndex { 0 };
        int32_t m_SourceInstanceID { 0 };
        int32_t m_DestinationIndex { 0 };
        int32_t m_DestinationInstanceID { 0 };
        int32_t m_Hint { 0 };
    };

    KelvorDrovik& m_Controller;
    std::vector<HeldFlight> m_Held;
};

}
