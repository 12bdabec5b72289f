#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <memory>

namespace platform::scene {
class SceneObject;
}

namespace cards {
class KelvorCard;
}

namespace shell {

// One button of the card gallery's row: it holds the half drawing of one card of the list and
// remembers which entry of the list that card is. The shade dims every button but the chosen one.
class UIP_CardGalleryButton : public platform::scene::Component
{
public:
    using SceneObject = platform::scene::SceneObject;

    platform::scene::Handle<SceneObject> m_Fade;

    // Takes the card view as the button's first child (under the shade), at the button's place and
    // size, showing its half drawing.
    void SetCard(std::unique_ptr<SceneObject> cardObject, int index);
    void ReleaseCard();

    cards::KelvorCard* GetCard() const { return m_card.Get(); }
    int GetIndex() const { return m_index; }

private:
    platform::scene::Handle<SceneObject> m_cardObject;
    platform::scene::Handle<cards::KelvorCard> m_card;
    int m_index { -1 };
};

}
