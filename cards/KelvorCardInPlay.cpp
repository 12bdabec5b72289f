/*
 * Keeps the ability ids of a card in play free of duplicates and lights the source card's icon
 * when at least one of them can be selected.
 */
#include "cards/KelvorCardInPlay.h"

#include "cards/KelvorCard.h"
#include "game/GameOptions.h"

#include <algorithm>

namespace cards {

void KelvorCardInPlay::AddAbilityInstance(int32_t abilityInstanceID)
{
    if (!m_AbilityInstanceList)
        m_AbilityInstanceList.emplace();
    if (!IsAbilityInstance(abilityInstanceID))
        m_AbilityInstanceList->push_back(abilityInstanceID);
}

bool KelvorCardInPlay::IsAbilityInstance(int32_t abilityInstanceID) const
{
    return m_AbilityInstanceList
        && std::ranges::find(*m_AbilityInstanceList, abilityInstanceID) != m_AbilityInstanceList->end();
}

void KelvorCardInPlay::UpdateSelectionState()
{
    const bool bActive = m_AbilityInstanceList && std::ranges::any_of(*m_AbilityInstanceList, [](int32_t id) {
                             return game::GameOptions::IsSelectableInstanceID(static_cast<uint16_t>(id));
                         });
    // With no source card, or one that is not a KelvorCard, the cast gives null and nothing is
    // updated.
    if (auto* card = dynamic_cast<KelvorCard*>(GetSourceCard()))
        card->SetGlowIcon(bActive);
}

}
