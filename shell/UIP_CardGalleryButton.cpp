/*
 * Holds one card view in a gallery button, destroying the previous view before the next is
 * adopted.
 */
#include "shell/UIP_CardGalleryButton.h"

#include "cards/KelvorCard.h"
#include "platform/scene/SceneObject.h"

namespace shell {

void UIP_CardGalleryButton::SetCard(std::unique_ptr<SceneObject> cardObject, int index)
{
    ReleaseCard();
    if (!cardObject)
        return;
    SceneObject* adopted = GetObject()->AdoptChild(std::move(cardObject));
    auto* card = adopted->GetComponent<cards::KelvorCard>();
    m_cardObject = adopted;
    m_card = card;
    m_index = index;
    if (card) {
        // The card component is enabled just for the switch to its half drawing and is left
        // disabled.
        card->SetEnabled(true);
        card->ShowHalfCard(-1);
        card->SetEnabled(false);
    }
    adopted->SetAsFirstSibling();
    adopted->SetLocalPosition({ 0, 0, 0 });
    adopted->SetLocalScale({ 1, 1, 1 });
}

void UIP_CardGalleryButton::ReleaseCard()
{
    if (SceneObject* cardObject = m_cardObject.Get())
        cardObject->DestroyImmediate();
    // m_index keeps its old value here, so it does not tell whether a card is held.
    m_cardObject = {};
    m_card = {};
}

}
