/*
 * Puts a copy of each modifying card on its place and tints it by owner, holding the copies in a
 * list parallel to the places until Reset.
 */
#include "popups/ModifyingCards.h"

#include "engine/records/GameData.h"
#include "motion/KelvorAnimationLocator.h"
#include "popups/PopupKit.h"

#include <algorithm>

namespace popups {

using engine::records::GameData::AdjustCardInstanceID;
using engine::records::GameData::AdjustCardPlayerID;

void ModifyingCards::Show(game::KelvorDrovik* controller, int32_t count, const std::array<int32_t, 4>& entries)
{
    m_cards.resize(m_locators.size());
    const size_t shown = static_cast<size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(entries.size())));
    for (size_t i = 0; i < m_locators.size(); ++i) {
        motion::KelvorAnimationLocator* locator = m_locators[i].Get();
        platform::scene::SceneObject* place = locator ? locator->GetObject() : nullptr;
        // The index test guards entries[i], as there may be more places than entries; 0 then takes
        // the hiding path. An entry of 131182 is 2 * 65536 + 110, so card 110 of player 2.
        const int32_t card = i < shown ? AdjustCardInstanceID(entries[i]) : 0;
        if (card < 100) {
            PopupKit::SetShown(place, false);
            continue;
        }
        m_cards[i].Set(PopupTable::CreateCardCopy(controller, card, locator));
        // An owner of 0 leaves the copy's background as it was created.
        if (const int32_t owner = AdjustCardPlayerID(entries[i]); owner != 0)
            PopupTable::SetCardIconBackground(controller, m_cards[i].Get(), PopupTable::SideOf(controller, owner));
        PopupKit::SetShown(place, true);
    }
}

void ModifyingCards::Reset()
{
    for (DisplayCopy& card : m_cards)
        card.Reset();
}

}
