#pragma once

#include "platform/scene/SceneObject.h"

#include <cstdint>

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

    void Fly(int32_t card_instance_id, int32_t sourceLocatorIndex, int32_t sourceLocatorInstanceID,
             int32_t destinationLocatorIndex, int32_t destinationLocatorInstanceID, int32_t animation_event_hint);
    // The banner goes on at the announcement place and comes off when the card lands.
    void OnAnnouncedCardArrived(SceneObject* object);
    void OnAnnouncedCardLanded(SceneObject* object);

private:
    KelvorDrovik& m_Controller;
};

}
