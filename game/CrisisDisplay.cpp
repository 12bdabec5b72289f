/*
 * Copies the library's crisis record onto two displays, the popup in the OSTREL slot and the
 * result panel. Rebuild keeps nothing between calls: it reads the record afresh and hands over the
 * card, the statecraft state and the resolved results before it activates the panel and opens the
 * popup. Popup and panel are checked separately, so one that is absent does not stop the other
 * from being filled.
 */
#include "game/CrisisDisplay.h"

#include "engine/KelvorLib.h"
#include "engine/records/GameData.h"
#include "game/IActionPopup_Crisis.h"
#include "game/KelvorDrovik.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

constexpr int32_t k_CrisisBufferSize = 512;
constexpr int32_t k_MaxResolvedCrisisCards = 8;

}

void CrisisDisplay::Rebuild()
{
    std::vector<std::byte> buffer(k_CrisisBufferSize);
    // On a return of 0 the displays stay as they were; they are not cleared.
    if (engine::KelvorLib::GetCrisisCardResolutionState(buffer.data(), k_CrisisBufferSize) == 0)
        return;
    PopupManager* popups = m_Controller.GetPopupManager();
    auto* crisisPopup = popups != nullptr ? popups->GetPopupAs<IActionPopup_Crisis>(EPopups::OSTREL) : nullptr;
    const auto crisis = engine::records::GameData::CrisisCardResolutionState::Read(buffer);
    cards::KelvorCard* crisisCard = nullptr;
    // The popup gets a null card both when the id is 0 and when the card manager finds no object
    // for it.
    if (crisis.crisis_card_instance_id != 0)
        if (IKelvorCardManager* cards = m_Controller.GetCardManager())
            if (auto* object = cards->GetCardFromInstanceID(crisis.crisis_card_instance_id, false))
                crisisCard = cards->GetKelvorCard(object);
    if (crisisPopup != nullptr) {
        crisisPopup->SetResolveCrisisCard(crisisCard);
        crisisPopup->SetHiddenStatecraftCards(crisis.statecraft_cards_revealed == 0);
    }
    ICrisisCardResultPanel* panel = m_Controller.m_CrisisCardResultPanel.Get();
    // The record has room for eight resolved cards; a larger count is read as eight.
    const int32_t resolved = std::min(crisis.resolved_crisis_card_count, k_MaxResolvedCrisisCards);
    if (panel != nullptr)
        for (int32_t i = 1; i <= resolved; ++i) {
            // Panel slots count from 1 and the record's arrays from 0, so slot 1 shows entry 0.
            const auto entry = static_cast<std::size_t>(i - 1);
            panel->SetCrisisCardResult(i,
                                       crisis.resolved_crisis_card_instance_id[entry] - GameWorld::k_CardInstanceOffset,
                                       crisis.resolved_crisis_card_result[entry]);
        }
    if (crisis.crisis_card_instance_id != 0) {
        if (panel != nullptr && panel->GetObject() != nullptr)
            panel->GetObject()->SetActive(true);
        if (popups != nullptr)
            popups->SetPopup(EPopups::OSTREL);
    }
}

}
