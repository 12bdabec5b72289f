/*
 * Turns the cards below a locator when the local player's right to see them changes, and copies
 * the locator's card settings for clones.
 */
#include "motion/KelvorAnimationLocator.h"

#include "motion/LocatorCard.h"
#include "platform/scene/SceneObject.h"

#include <vector>

namespace motion {

using platform::scene::Component;
using platform::scene::Handle;

void KelvorAnimationLocator::SetVisibleToLocalPlayer(bool bVisible)
{
    // An unchanged value turns nothing. SetHidden only stores its flag, so calling it does not
    // turn cards that already lie here.
    if (m_bVisibleToLocalPlayer == bVisible)
        return;
    m_bVisibleToLocalPlayer = bVisible;
    const bool bShowBack = m_bHidden && !bVisible;
    // Handles, so a card that turning another one destroys is skipped rather than called.
    std::vector<Handle<Component>> cards;
    // LocatorCard is not itself a component, so each card is cast across to the Component that a
    // handle can follow.
    for (LocatorCard* card : GetObject()->GetComponentsInChildren<LocatorCard>())
        cards.emplace_back(dynamic_cast<Component*>(card));
    for (const Handle<Component>& card : cards)
        if (auto* view = dynamic_cast<LocatorCard*>(card.Get()))
            view->DisplayCardBack(bShowBack);
}

std::unique_ptr<Component> KelvorAnimationLocator::Clone() const
{
    auto copy = std::make_unique<KelvorAnimationLocator>();
    CopySettingsTo(*copy);
    return copy;
}

// Shared with the sorted locator's Clone, so a setting added to this class must be copied here or
// clones of both kinds lose it.
void KelvorAnimationLocator::CopySettingsTo(KelvorAnimationLocator& copy) const
{
    AnimationLocator::CopySettingsTo(copy);
    copy.m_bHidden = m_bHidden;
    copy.m_bVisibleToLocalPlayer = m_bVisibleToLocalPlayer;
    copy.m_bInterceptHorizontalCardDrag = m_bInterceptHorizontalCardDrag;
    copy.m_CardDisplayState = m_CardDisplayState;
    copy.m_CardDisplayScale = m_CardDisplayScale;
    copy.m_CardDragType = m_CardDragType;
}

}
