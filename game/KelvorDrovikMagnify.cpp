// The controller's magnify panel, which MagnifyPanel runs; the popups a card chosen there or
// dropped opens; and the lower strip's trays.
#include "game/KelvorDrovik.h"

#include "game/IActionPopup_Scoring.h"
#include "game/IActionPopup_SpaceRace.h"
#include "game/MagnifyPanel.h"

namespace game {

using platform::scene::SceneObject;

void KelvorDrovik::SetMagnifiedCard(SceneObject* magnify, bool bTutorialMagnify)
{
    m_Magnify->Open(magnify, bTutorialMagnify);
}

void KelvorDrovik::RemoveMagnifiedCard(SceneObject* magnify, bool bAllowCancelOption)
{
    m_Magnify->Close(magnify, bAllowCancelOption);
}

void KelvorDrovik::OnMagnifiedCardButtonLeftPressed()
{
    m_Magnify->Step(m_MagnifiedCardNeighborLeft);
}

void KelvorDrovik::OnMagnifiedCardButtonRightPressed()
{
    m_Magnify->Step(m_MagnifiedCardNeighborRight);
}

void KelvorDrovik::OnMagnifiedCardActionButtonPressed(SceneObject* button_pressed)
{
    m_Magnify->OnActionButtonPressed(button_pressed);
}

// The popup is looked up before the card is pushed, because the flag given to PushResolveCard
// depends on it: true when no popup can be shown, false when one is about to open. The fill
// callable runs inside this call and is not kept, so callers can capture their own arguments by
// reference.
template <typename Popup, typename Fill>
void KelvorDrovik::OpenResolvePopup(EPopups id, int32_t cardNumber, Fill fill)
{
    // Without a game world the request is dropped whole: no card is pushed and no popup opens.
    if (!m_GameWorld)
        return;
    PopupManager* popups = m_PopupManager.Get();
    auto* popup = popups != nullptr ? popups->GetPopupAs<Popup>(id) : nullptr;
    if (popup == nullptr) {
        m_GameWorld->PushResolveCard(cardNumber, true);
        return;
    }
    m_GameWorld->PushResolveCard(cardNumber, false);
    // Filled before SetPopup, so that the popup already holds this card when it becomes the
    // current one. The tutorial advances last and on this path alone; the fallback above returns
    // without touching it.
    fill(*popup);
    popups->SetPopup(id);
    AdvanceTutorial();
}

void KelvorDrovik::OpenScoringPopup(int32_t cardNumber, cards::KelvorCard* card)
{
    OpenResolvePopup<IActionPopup_Scoring>(EPopups::SCORING, cardNumber, [&](IActionPopup_Scoring& popup) {
        popup.UpdateDisplay(m_LocalPlayerIndex, cardNumber, card, *this, false);
    });
}

void KelvorDrovik::OpenSpaceRacePopup(int32_t cardNumber, cards::KelvorCard* card)
{
    OpenResolvePopup<IActionPopup_SpaceRace>(EPopups::SPACE_RACE, cardNumber, [&](IActionPopup_SpaceRace& popup) {
        popup.UpdateDisplay(m_LocalPlayerIndex, cardNumber, card, 0);
    });
}

int32_t KelvorDrovik::CustomSortDiscardedCards(const SceneObject* a, const SceneObject* b) const
{
    const IKelvorCardManager* cards = GetCardManager();
    // The local superpower goes along as the third argument, so the order can depend on the side
    // being played.
    return cards != nullptr ? cards->CompareTrayEntries(a, b, GameWorld::m_LocalPlayerSuperpower) : 1;
}

void KelvorDrovik::DisplayHandTray()
{
    if (IHUD_Lower* lower = m_lowerHUD.Get())
        lower->OnClickDisplayHandCards();
}

void KelvorDrovik::DisplayDiscardTray()
{
    if (IHUD_Lower* lower = m_lowerHUD.Get())
        lower->OnClickDisplayDiscardCards();
}

}
