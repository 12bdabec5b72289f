/*
 * Runs the life of a magnified card: Open shows the panel and finds the neighbours, ShowActions
 * puts the card's options on the buttons, and Act carries out the chosen one. The state lives in
 * the controller's fields, so Close has to leave them clean for the next Open. Buttons and options
 * are paired by position alone, in ShowActions and again in OnActionButtonPressed. Stepping or
 * acting goes through the card manager's Unmagnify and Magnify instead of changing the panel
 * directly, and selections go to GameOptions.
 */
#include "game/MagnifyPanel.h"

#include "engine/KelvorLib.h"
#include "game/GameOptions.h"
#include "game/KelvorDrovik.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace game {

using engine::KelvorLib;
using engine::records::SelectionHint;
using platform::scene::SceneObject;

namespace {

// Having one of these hints makes ShowActions select the card as soon as it is magnified.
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
    // For the three operations the marker depends on the card: a coup shows it only if the same id
    // also offers SELECT_RESOLVE_OPPONENT_EVENT.
    switch (hint) {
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

SceneObject* MagnifyPanel::NeighbourCard(SceneObject* entry) const
{
    const IKelvorCardManager* cards = m_Controller.GetCardManager();
    if (entry == nullptr || cards == nullptr)
        return nullptr;
    // An entry that is itself a card is returned directly. Otherwise it may be a placeholder, and
    // its owner counts only if that is a card too; anything else gives null, which leaves that
    // arrow hidden.
    if (cards->GetKelvorCard(entry) != nullptr)
        return entry;
    const IAnimationControl* control = m_Controller.GetAnimationControl();
    SceneObject* owner = control != nullptr ? control->GetPlaceholderOwner(entry) : nullptr;
    return owner != nullptr && cards->GetKelvorCard(owner) != nullptr ? owner : nullptr;
}

void MagnifyPanel::Open(SceneObject* magnify, bool bTutorialMagnify)
{
    // One card at a time: a tap on another card while one is magnified (the hand row stays in
    // reach under a popup) sends the first one home, or it would stay on the panel's place.
    if (SceneObject* current = m_Controller.m_MagnifiedCard.Get(); current != nullptr && current != magnify)
        if (IKelvorCardManager* cards = m_Controller.GetCardManager())
            cards->Unmagnify(current, false, true);
    // Set after the previous card has been sent home, because un-magnifying it clears the panel's
    // fields and would wipe the new values.
    m_Controller.m_MagnifiedCard = magnify;
    m_Controller.m_MagnifiedForTutorial = bTutorialMagnify;
    Show(bTutorialMagnify ? m_Controller.m_TutorialMagnifyCardPanel : m_Controller.m_MagnifyCardPanel, true);
    Show(m_Controller.m_MagnifiedCardActionButtonPanel, false);
    // Reset before the early return, so that a tutorial card or a null one does not inherit the
    // last card's neighbours; Step ignores an empty handle.
    m_Controller.m_MagnifiedCardNeighborLeft.Reset();
    m_Controller.m_MagnifiedCardNeighborRight.Reset();
    if (bTutorialMagnify || magnify == nullptr)
        return;
    if (SceneObject* row = magnify->GetParent()) {
        const std::size_t at = magnify->GetSiblingIndex();
        // The index is unsigned, so at 0 the subtraction would wrap to a huge value. A card at
        // index 2 looks at entries 1 and 3.
        if (at > 0)
            m_Controller.m_MagnifiedCardNeighborLeft = NeighbourCard(row->GetChild(at - 1));
        m_Controller.m_MagnifiedCardNeighborRight = NeighbourCard(row->GetChild(at + 1));
    }
    Show(m_Controller.m_MagnifiedCardButtonLeft, static_cast<bool>(m_Controller.m_MagnifiedCardNeighborLeft));
    Show(m_Controller.m_MagnifiedCardButtonRight, static_cast<bool>(m_Controller.m_MagnifiedCardNeighborRight));
    // With a popup active or hidden the card can still be viewed and stepped through, but its
    // action buttons stay hidden.
    const PopupManager* popups = m_Controller.GetPopupManager();
    if (popups != nullptr && popups->HasActiveOrHiddenPopup())
        return;
    ShowActions(*magnify);
}

void MagnifyPanel::ShowActions(SceneObject& card)
{
    IKelvorCardManager* cards = m_Controller.GetCardManager();
    if (cards == nullptr)
        return;
    const auto id = static_cast<uint16_t>(cards->GetCardInstanceID(&card));
    // No options means nothing to choose, so the action panel stays hidden as Open left it.
    std::vector<SelectionHint> hints = GameOptions::GetSelectionHints(id);
    if (hints.empty())
        return;
    // Magnifying a card that can be played chooses it: the library answers with the card's
    // follow-up list before the call returns, and that list is not treated as a new one.
    if (std::ranges::any_of(hints, [](SelectionHint hint) {
            return std::ranges::find(k_PlayEventHints, hint) != std::end(k_PlayEventHints);
        })) {
        cards->SelectCard(&card);
        // Order matters: the library must process the selection before GameOptions reads the new
        // list, and the tutorial is told afterwards. The result of Update is dropped on purpose,
        // as this list belongs to the same card.
        KelvorLib::ForceUpdateStateMachineInput(nullptr, 0);
        static_cast<void>(GameOptions::Update());
        if (m_Controller.IsTutorialRunning())
            m_Controller.GetTutorial()->UpdateGameOptions();
        // Read again because the first list dates from before the selection; the buttons must show
        // the follow-up choices.
        hints = GameOptions::GetSelectionHints(id);
    }
    Show(m_Controller.m_MagnifiedCardActionButtonPanel, true);
    for (std::size_t i = 0; i < m_Controller.m_MagnifiedCardActionButtons.size(); ++i) {
        SceneObject* button = m_Controller.m_MagnifiedCardActionButtons[i].Get();
        if (button == nullptr)
            continue;
        // Button i stands for hint i. With two hints and four buttons the first two show and the
        // others are switched off, which also clears what an earlier card left there.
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

void MagnifyPanel::Close(SceneObject* magnify, bool bAllowCancelOption)
{
    // A late call for a card that has already been replaced must not close the panel of the
    // present one.
    if (magnify == nullptr || magnify != m_Controller.m_MagnifiedCard.Get())
        return;
    // After a choice the list is empty and no cancel is found, so nothing is sent.
    if (!m_Controller.m_MagnifiedForTutorial && bAllowCancelOption
        && GameOptions::SelectOptionByHint(SelectionHint::CANCEL)) {
        // Reached only if a cancel option was found and selected. The library processes it at
        // once, and the tutorial goes back a step to match.
        KelvorLib::ForceUpdateStateMachineInput(nullptr, 0);
        if (m_Controller.IsTutorialRunning())
            m_Controller.GetTutorial()->BackupTutorial();
    }
    Show(m_Controller.m_MagnifiedForTutorial ? m_Controller.m_TutorialMagnifyCardPanel
                                             : m_Controller.m_MagnifyCardPanel,
         false);
    Show(m_Controller.m_MagnifiedCardActionButtonPanel, false);
    // A tutorial card never set the arrows, since Open returned before them, so they are left
    // alone here too.
    if (!m_Controller.m_MagnifiedForTutorial) {
        Show(m_Controller.m_MagnifiedCardButtonLeft, false);
        Show(m_Controller.m_MagnifiedCardButtonRight, false);
    }
    // Cleared only now, because the flag decided above which panel to hide.
    m_Controller.m_MagnifiedForTutorial = false;
    m_Controller.m_MagnifiedCard.Reset();
    m_Controller.m_MagnifiedCardNeighborLeft.Reset();
    m_Controller.m_MagnifiedCardNeighborRight.Reset();
}

void MagnifyPanel::Step(ObjectHandle neighbour)
{
    SceneObject* current = m_Controller.m_MagnifiedCard.Get();
    IKelvorCardManager* cards = m_Controller.GetCardManager();
    if (current == nullptr || !neighbour || cards == nullptr)
        return;
    cards->Unmagnify(current, false, true);
    // The handle is read again after the un-magnify, so a neighbour that disappeared meanwhile is
    // skipped and the panel simply ends up closed.
    if (SceneObject* next = neighbour.Get())
        cards->Magnify(next, false);
}

void MagnifyPanel::OnActionButtonPressed(SceneObject* buttonPressed)
{
    SceneObject* card = m_Controller.m_MagnifiedCard.Get();
    const PopupManager* popups = m_Controller.GetPopupManager();
    const IKelvorCardManager* cards = m_Controller.GetCardManager();
    if (card == nullptr || cards == nullptr || (popups != nullptr && popups->HasActiveOrHiddenPopup()))
        return;
    const auto button = std::ranges::find_if(m_Controller.m_MagnifiedCardActionButtons, [&](const ObjectHandle& entry) {
        // The null test keeps a null press from matching an empty slot in the button list.
        return buttonPressed != nullptr && entry.Get() == buttonPressed;
    });
    // The button's position is the hint's position, as ShowActions laid them out: the second
    // button takes hints[1]. Both places must keep the order GetSelectionHints returns.
    const auto index = static_cast<std::size_t>(button - m_Controller.m_MagnifiedCardActionButtons.begin());
    const std::vector<SelectionHint> hints
        = GameOptions::GetSelectionHints(static_cast<uint16_t>(cards->GetCardInstanceID(card)));
    if (index < hints.size())
        Act(*card, hints[index]);
}

void MagnifyPanel::Act(SceneObject& card, SelectionHint hint)
{
    // Dereferenced without a check, so the caller must have made sure that there is a card
    // manager, as OnActionButtonPressed does.
    IKelvorCardManager& cards = *m_Controller.GetCardManager();
    const int32_t instanceID = cards.GetCardInstanceID(&card);
    const auto id = static_cast<uint16_t>(instanceID);
    // The popups want the card number, whereas GameOptions and the card manager work with the
    // instance id; the two differ by a fixed offset.
    const int32_t number = instanceID - GameWorld::k_CardInstanceOffset;
    switch (hint) {
    case SelectionHint::DISCARD_CARD_FOR_TRAP:
    case SelectionHint::DISCARD_CARD_FOR_TRAP_NEW:
        // The card goes home only if the option was accepted; otherwise it stays magnified and
        // another choice can be made.
        if (GameOptions::SelectOptionByInstanceIDAndHint(id, hint))
            cards.Unmagnify(&card, false, true);
        return;
    case SelectionHint::PLAY_SCORING_CARD:
    case SelectionHint::PLAY_SCORING_CARD_FOR_TRAP:
        // Only tests that the option exists and selects nothing: the decision passes to the
        // scoring popup.
        if (!GameOptions::IsSelectableInstanceIDWithHint(id, hint, false))
            return;
        cards.Unmagnify(&card, false, true);
        m_Controller.OpenScoringPopup(number, cards.GetKelvorCard(&card));
        return;
    case SelectionHint::SELECT_SPACE_RACE:
        // No option is selected here either; the space race popup opens for the card instead.
        cards.Unmagnify(&card, false, false);
        m_Controller.OpenSpaceRacePopup(number, cards.GetKelvorCard(&card));
        return;
    default:
        // All other hints are selected at once. If the selection fails, the card stays magnified
        // and no flight starts.
        if (!GameOptions::SelectOptionByInstanceIDAndHint(id, hint))
            return;
        cards.Unmagnify(&card, false, true);
        // Takes over from the flight back into the row.
        if (IAnimationControl* control = m_Controller.GetAnimationControl())
            control->StartAnimation(&card, LocatorIndex(EAnimationLocatorIndex::RESOLVING), 0,
                                    LocatorIndex(EAnimationLocatorIndex::RESOLVING), 0, 0, 0);
        return;
    }
}

}
