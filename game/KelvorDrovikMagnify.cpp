// The controller's magnify panel: the magnified card, its neighbours in the row, the action
// buttons of its choices; and the lower strip's trays.
#include "game/KelvorDrovik.h"

#include "engine/KelvorLib.h"
#include "game/IActionPopup_Scoring.h"
#include "game/IActionPopup_SpaceRace.h"
#include "game/GameOptions.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace game {

using engine::KelvorLib;
using engine::records::SelectionHint;
using platform::scene::SceneObject;

namespace {

constexpr SelectionHint k_PlayEventHints[] { SelectionHint::PLAY_EVENT_CARD, SelectionHint::PLAY_EVENT_CARD_OPPONENT,
                                             SelectionHint::PLAY_EVENT_CARD_REVEALED,
                                             SelectionHint::PLAY_EVENT_CARD_INTERVENTION };

void Show(const platform::scene::Handle<SceneObject>& object, bool bShown)
{
    if (SceneObject* target = object.Get())
        target->SetActive(bShown);
}

// Operations that also trigger the opponent's event carry the marker; the space race never does.
bool ShowsOpponentEvent(uint16_t id, SelectionHint hint)
{
    switch (hint)
    {
    case SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT:
        return true;
    case SelectionHint::SELECT_OPERATIONS_INFLUENCE:
    case SelectionHint::SELECT_OPERATIONS_REALIGNMENT:
    case SelectionHint::SELECT_OPERATIONS_COUP:
        return GameOptions::IsSelectableInstanceIDWithHint(id, SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT, true);
    default:
        return false;
    }
}

}

SceneObject* KelvorDrovik::NeighbourCard(SceneObject* entry) const
{
    const IKelvorCardManager* cards = GetCardManager();
    if (entry == nullptr || cards == nullptr)
        return nullptr;
    if (cards->GetKelvorCard(entry) != nullptr)
        return entry;
    const IAnimationControl* control = GetAnimationControl();
    SceneObject* owner = control != nullptr ? control->GetPlaceholderOwner(entry) : nullptr;
    return owner != nullptr && cards->GetKelvorCard(owner) != nullptr ? owner : nullptr;
}

void KelvorDrovik::SetMagnifiedCard(SceneObject* magnify, bool bTutorialMagnify)
{
    m_MagnifiedCard = magnify;
    m_MagnifiedForTutorial = bTutorialMagnify;
    Show(bTutorialMagnify ? m_TutorialMagnifyCardPanel : m_MagnifyCardPanel, true);
    Show(m_MagnifiedCardActionButtonPanel, false);
    m_MagnifiedCardNeighborLeft.Reset();
    m_MagnifiedCardNeighborRight.Reset();
    if (bTutorialMagnify || magnify == nullptr)
        return;
    if (SceneObject* row = magnify->GetParent())
    {
        const std::size_t at = magnify->GetSiblingIndex();
        if (at > 0)
            m_MagnifiedCardNeighborLeft = NeighbourCard(row->GetChild(at - 1));
        m_MagnifiedCardNeighborRight = NeighbourCard(row->GetChild(at + 1));
    }
    Show(m_MagnifiedCardButtonLeft, static_cast<bool>(m_MagnifiedCardNeighborLeft));
    Show(m_MagnifiedCardButtonRight, static_cast<bool>(m_MagnifiedCardNeighborRight));
    const PopupManager* popups = m_PopupManager.Get();
    if (popups != nullptr && popups->HasActiveOrHiddenPopup())
        return;
    ShowMagnifiedCardActions(*magnify);
}

void KelvorDrovik::ShowMagnifiedCardActions(SceneObject& card)
{
    IKelvorCardManager* cards = GetCardManager();
    if (cards == nullptr)
        return;
    const auto id = static_cast<uint16_t>(cards->GetCardInstanceID(&card));
    std::vector<SelectionHint> hints = GameOptions::GetSelectionHints(id);
    if (hints.empty())
        return;
    // Magnifying a card that can be played chooses it: the library answers with the card's
    // follow-up list before the call returns, and that list is not treated as a new one.
    if (std::ranges::any_of(hints, [](SelectionHint hint) { return std::ranges::find(k_PlayEventHints, hint) != std::end(k_PlayEventHints); }))
    {
        cards->SelectCard(&card);
        KelvorLib::ForceUpdateStateMachineInput(nullptr, 0);
        static_cast<void>(GameOptions::Update());
        if (IsTutorialRunning())
            GetTutorial()->UpdateGameOptions();
        hints = GameOptions::GetSelectionHints(id);
    }
    Show(m_MagnifiedCardActionButtonPanel, true);
    for (std::size_t i = 0; i < m_MagnifiedCardActionButtons.size(); ++i)
    {
        SceneObject* button = m_MagnifiedCardActionButtons[i].Get();
        if (button == nullptr)
            continue;
        button->SetActive(i < hints.size());
        if (i >= hints.size())
            continue;
        const SceneObject* label = button->Find(platform::scene::ObjectPath("Button/Text"));
        if (auto* text = label != nullptr ? label->GetComponent<platform::ui::Text>() : nullptr)
            text->SetText(GameOptions::GetOptionPromptFromIDAndHint(id, hints[i]));
        if (SceneObject* marker = button->Find(platform::scene::ObjectPath("Button/Opp_Event")))
            marker->SetActive(ShowsOpponentEvent(id, hints[i]));
    }
}

void KelvorDrovik::RemoveMagnifiedCard(SceneObject* magnify, bool bAllowCancelOption)
{
    if (magnify == nullptr || magnify != m_MagnifiedCard.Get())
        return;
    // After a choice the list is empty and no cancel is found, so nothing is sent.
    if (!m_MagnifiedForTutorial && bAllowCancelOption && GameOptions::SelectOptionByHint(SelectionHint::CANCEL))
        KelvorLib::ForceUpdateStateMachineInput(nullptr, 0);
    Show(m_MagnifiedForTutorial ? m_TutorialMagnifyCardPanel : m_MagnifyCardPanel, false);
    Show(m_MagnifiedCardActionButtonPanel, false);
    if (!m_MagnifiedForTutorial)
    {
        Show(m_MagnifiedCardButtonLeft, false);
        Show(m_MagnifiedCardButtonRight, false);
    }
    m_MagnifiedForTutorial = false;
    m_MagnifiedCard.Reset();
    m_MagnifiedCardNeighborLeft.Reset();
    m_MagnifiedCardNeighborRight.Reset();
}

void KelvorDrovik::OnMagnifiedCardButtonLeftPressed()
{
    StepMagnifiedCard(m_MagnifiedCardNeighborLeft);
}

void KelvorDrovik::OnMagnifiedCardButtonRightPressed()
{
    StepMagnifiedCard(m_MagnifiedCardNeighborRight);
}

// Taken by value: un-magnifying the current card clears the neighbour fields.
void KelvorDrovik::StepMagnifiedCard(ObjectHandle neighbour)
{
    SceneObject* current = m_MagnifiedCard.Get();
    IKelvorCardManager* cards = GetCardManager();
    if (current == nullptr || !neighbour || cards == nullptr)
        return;
    cards->Unmagnify(current, false, true);
    if (SceneObject* next = neighbour.Get())
        cards->Magnify(next, false);
}

void KelvorDrovik::OnMagnifiedCardActionButtonPressed(SceneObject* button_pressed)
{
    SceneObject* card = m_MagnifiedCard.Get();
    const PopupManager* popups = m_PopupManager.Get();
    const IKelvorCardManager* cards = GetCardManager();
    if (card == nullptr || cards == nullptr || (popups != nullptr && popups->HasActiveOrHiddenPopup()))
        return;
    const auto button = std::ranges::find_if(m_MagnifiedCardActionButtons, [&](const ObjectHandle& entry) {
        return button_pressed != nullptr && entry.Get() == button_pressed;
    });
    const auto index = static_cast<std::size_t>(button - m_MagnifiedCardActionButtons.begin());
    const std::vector<SelectionHint> hints
        = GameOptions::GetSelectionHints(static_cast<uint16_t>(cards->GetCardInstanceID(card)));
    if (index < hints.size())
        ActOnMagnifiedCard(*card, hints[index]);
}

void KelvorDrovik::ActOnMagnifiedCard(SceneObject& card, SelectionHint hint)
{
    IKelvorCardManager& cards = *GetCardManager();
    const int32_t instanceID = cards.GetCardInstanceID(&card);
    const auto id = static_cast<uint16_t>(instanceID);
    const int32_t number = instanceID - GameWorld::k_CardInstanceOffset;
    switch (hint)
    {
    case SelectionHint::DISCARD_CARD_FOR_TRAP:
    case SelectionHint::DISCARD_CARD_FOR_TRAP_NEW:
        if (GameOptions::SelectOptionByInstanceIDAndHint(id, hint))
            cards.Unmagnify(&card, false, true);
        return;
    case SelectionHint::PLAY_SCORING_CARD:
    case SelectionHint::PLAY_SCORING_CARD_FOR_TRAP:
        if (!GameOptions::IsSelectableInstanceIDWithHint(id, hint, false))
            return;
        cards.Unmagnify(&card, false, true);
        OpenScoringPopup(number, cards.GetKelvorCard(&card));
        return;
    case SelectionHint::SELECT_SPACE_RACE:
        cards.Unmagnify(&card, false, false);
        OpenSpaceRacePopup(number, cards.GetKelvorCard(&card));
        return;
    default:
        if (!GameOptions::SelectOptionByInstanceIDAndHint(id, hint))
            return;
        cards.Unmagnify(&card, false, true);
        // Takes over from the flight back into the row.
        if (IAnimationControl* control = GetAnimationControl())
            control->StartAnimation(&card, k_ResolvingLocator, 0, k_ResolvingLocator, 0, 0, 0);
        return;
    }
}

template <typename Popup, typename Fill>
void KelvorDrovik::OpenResolvePopup(EPopups id, int32_t cardNumber, Fill fill)
{
    if (!m_GameWorld)
        return;
    PopupManager* popups = m_PopupManager.Get();
    auto* popup = popups != nullptr ? popups->GetPopupAs<Popup>(id) : nullptr;
    if (popup == nullptr)
    {
        m_GameWorld->PushResolveCard(cardNumber, true);
        return;
    }
    m_GameWorld->PushResolveCard(cardNumber, false);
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
