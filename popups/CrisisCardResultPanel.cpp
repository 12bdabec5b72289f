/*
 * Keeps a row of numbered result slots in step with the crisis cards resolved so far, and brings
 * up a slot's card when it is pressed. Filling a slot looks the card up in a fixed table, turns
 * its side and result into a colour band and stores card number and result in the slot. A press
 * relies on those stored values, with card number 0 meaning that there is nothing to show. Slot
 * numbers count from 1 at the interface and from 0 in the vectors.
 */
#include "popups/CrisisCardResultPanel.h"

#include "cards/KelvorCard.h"
#include "cards/KelvorCardManager.h"
#include "game/KelvorDrovik.h"
#include "motion/AnimateObject.h"
#include "motion/AnimationLocator.h"
#include "platform/scene/World.h"

#include <string>

namespace popups {

using Faction = cards::KelvorCardDefinition::ECardFaction;

// A row's position here is also the index of the card's icon in m_CrisisCardSprites, so both have
// to keep the same order.
const std::array<CrisisCardDefinition, 6> CrisisCardResultPanel::m_CrisisCardDefinitions { {
    { 141, Faction::E_CARDFACTION_USSR }, // VE Day
    { 142, Faction::E_CARDFACTION_USA }, // Yalta and Potsdam
    { 143, Faction::E_CARDFACTION_USA }, // 1945 UK election
    { 144, Faction::E_CARDFACTION_USSR }, // Israel
    { 145, Faction::E_CARDFACTION_USSR }, // VJ Day
    { 146, Faction::E_CARDFACTION_USA }, // Chinese Civil War
} };

namespace {

// Bands by result 1 to 6 for the cards of each side.
constexpr std::array<int32_t, 6> k_USSRBands { 1, 1, 1, 0, 0, 2 };
constexpr std::array<int32_t, 6> k_USABands { 1, 0, 0, 2, 2, 2 };

}

// The same roll reads differently by side: a 4 gives band 0 for a USSR card but band 2 for a USA
// card. The range check comes first because the result minus one indexes the tables.
int32_t CrisisCardResultPanel::GetResultBand(Faction faction, int32_t result)
{
    if (result < 1 || result > k_MaxResult)
        return 0;
    const auto index = static_cast<std::size_t>(result - 1);
    switch (faction) {
    case Faction::E_CARDFACTION_USSR:
        return k_USSRBands[index];
    case Faction::E_CARDFACTION_USA:
        return k_USABands[index];
    default:
        return 0;
    }
}

// Turns a slot number from 1 into a vector element, or null when out of range. The bound is the
// number of slots present, so with none built every number gives null.
CrisisCardResultDisplay* CrisisCardResultPanel::Slot(int32_t resultIndex)
{
    if (resultIndex < 1 || static_cast<std::size_t>(resultIndex) > m_CrisisCardResultDisplays.size())
        return nullptr;
    return &m_CrisisCardResultDisplays[static_cast<std::size_t>(resultIndex - 1)];
}

void CrisisCardResultPanel::SetCrisisCardResult(int32_t resultIndex, int32_t crisisCardNumber, int32_t resultValue)
{
    CrisisCardResultDisplay* slot = Slot(resultIndex);
    if (slot == nullptr || m_CrisisCardResultBaseSprites.empty())
        return;
    // Cleared before the checks below, so that when one of them returns early the slot holds no
    // card and a press on it is ignored.
    slot->m_CrisisCardNumber = 0;
    slot->m_CrisisCardResult = 0;
    if (resultValue == 0) {
        if (platform::scene::SceneObject* base = slot->m_ResultBase.Get())
            base->SetActive(false);
        return;
    }
    if (resultValue < 1 || resultValue > k_MaxResult)
        return;
    std::size_t row = 0;
    while (row < m_CrisisCardDefinitions.size() && m_CrisisCardDefinitions[row].m_CrisisCardNumber != crisisCardNumber)
        ++row;
    if (row == m_CrisisCardDefinitions.size())
        return;

    slot->m_CrisisCardNumber = crisisCardNumber;
    slot->m_CrisisCardResult = resultValue;
    // The band picks the base sprite, so the sprites have to be stored in band order. For card 142
    // with result 5, the USA table gives band 2, the third sprite.
    const auto band
        = static_cast<std::size_t>(GetResultBand(m_CrisisCardDefinitions[row].m_CrisisCardFaction, resultValue));
    if (platform::ui::Image* image = slot->m_ResultBaseImage.Get();
        image != nullptr && band < m_CrisisCardResultBaseSprites.size()) {
        image->SetSprite(m_CrisisCardResultBaseSprites[band]);
        image->GetObject()->SetActive(true);
    }
    if (platform::ui::Image* icon = slot->m_CardIconImage.Get(); icon != nullptr && row < m_CrisisCardSprites.size()) {
        icon->SetSprite(m_CrisisCardSprites[row]);
        icon->GetObject()->SetActive(true);
    }
    if (platform::ui::Text* value = slot->m_ResultValue.Get()) {
        value->SetText(std::to_string(resultValue));
        value->GetObject()->SetActive(true);
    }
    if (platform::scene::SceneObject* base = slot->m_ResultBase.Get())
        base->SetActive(true);
}

// Registers each slot's locator under its number from 1, the same number SetCrisisCardResult
// takes; slots without a locator are skipped.
void CrisisCardResultPanel::UpdateAnimationLocators(game::IAnimationControl& manager)
{
    for (std::size_t i = 0; i < m_CrisisCardResultDisplays.size(); ++i)
        if (platform::scene::SceneObject* locator = m_CrisisCardResultDisplays[i].m_CrisisCardResultLocator.Get())
            manager.SetAnimationLocator(k_CrisisResultLocator, static_cast<int32_t>(i + 1), locator);
}

void CrisisCardResultPanel::OnCrisisCardResultDisplayPressed(int32_t resultIndex)
{
    const CrisisCardResultDisplay* slot = Slot(resultIndex);
    if (slot == nullptr || slot->m_CrisisCardNumber == 0)
        return;
    // Locator and card manager are both looked up before anything changes, so if either is missing
    // the press has no effect.
    auto* locator = slot->m_CrisisCardResultLocator.Get() != nullptr
        ? slot->m_CrisisCardResultLocator->GetComponent<motion::AnimationLocator>()
        : nullptr;
    const platform::scene::World* world = GetWorld();
    const platform::scene::SceneObject* root
        = world != nullptr ? world->Find(game::KelvorDrovik::k_ScenePath) : nullptr;
    auto* cards = root != nullptr ? root->GetComponent<cards::KelvorCardManager>() : nullptr;
    if (locator == nullptr || cards == nullptr)
        return;
    // Card instances are numbered 100 above the crisis card number: card 141 is looked up as
    // instance 241.
    platform::scene::SceneObject* card
        = cards->GetCardFromInstanceID(slot->m_CrisisCardNumber + k_CardInstanceOffset, false);
    // A card that is already active is left alone, so a second press while it is showing does not
    // place or magnify it again.
    if (card == nullptr || card->IsActiveSelf())
        return;
    card->SetActive(true);
    if (auto* animate = card->GetComponent<motion::AnimateObject>())
        locator->PlaceAnimateObject(animate, true, true, true);
    if (auto* view = card->GetComponent<cards::KelvorCard>()) {
        view->SetActiveCrisisCardResult(slot->m_CrisisCardResult);
        view->Magnify(false);
    }
}

}
