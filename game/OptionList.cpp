// The popups and panels a new option list opens: the trap, bid, yes/no and DEFCON choices, the
// discard tray to pick from, and the rules help that fits the list.
#include "game/OptionList.h"

#include "game/GameOptions.h"
#include "game/IActionPopup_Bidding.h"
#include "game/IActionPopup_Defcon.h"
#include "game/IActionPopup_Trap.h"
#include "game/IActionPopup_YesNo.h"
#include "game/IHelp_Popups.h"
#include "game/KelvorDrovik.h"

#include <algorithm>
#include <array>

namespace game {

using engine::records::SelectionHint;

namespace {

// Index 0 to 4 stands for DEFCON 1 to 5 and is also the button number given to
// SetDefconButtonHint, so the order matters.
constexpr std::array<SelectionHint, 5> k_DefconHints { SelectionHint::SELECT_DEFCON_1, SelectionHint::SELECT_DEFCON_2,
                                                       SelectionHint::SELECT_DEFCON_3, SelectionHint::SELECT_DEFCON_4,
                                                       SelectionHint::SELECT_DEFCON_5 };

}

// GameOptions has to hold the new list before this runs, since each decision below queries it.
// Without a popup manager the work ends after the help panel is chosen.
void OptionList::Take()
{
    if (m_Controller.IsTutorialRunning())
        m_Controller.GetTutorial()->UpdateGameOptions();
    if (m_Controller.GetGameWorld() != nullptr)
        m_Controller.GetGameWorld()->UpdateSelectionStatus();
    m_Controller.ShowOptionPrompt(GameOptions::OptionPrompt());
    // A coup takes precedence when both a coup and a realignment are on offer. Influence is the
    // fallback for every other list, whether or not influence can be placed.
    if (IHelp_Popups* help = m_Controller.m_HelpPopups.Get())
        help->m_PanelToDisplayFromRules = GameOptions::IsSelectableHint(SelectionHint::SELECT_COUP_COUNTRY)
            ? IHelp_Popups::HelpPanels::COUP
            : GameOptions::IsSelectableHint(SelectionHint::SELECT_REALIGNMENT_COUNTRY)
            ? IHelp_Popups::HelpPanels::REALIGNMENT
            : IHelp_Popups::HelpPanels::INFLUENCE;
    PopupManager* popups = m_Controller.GetPopupManager();
    if (popups == nullptr)
        return;
    // Each step looks at the popups again, so at most one of these opens for one list.
    if (GameOptions::IsSelectableHint(SelectionHint::TRAP_INTERFACE) && !popups->HasActiveOrHiddenPopup())
        if (auto* trap = popups->GetPopupAs<IActionPopup_Trap>(EPopups::TRAP)) {
            trap->UpdateDisplay(m_Controller.GetLocalPlayerIndex(), 0);
            popups->SetPopup(EPopups::TRAP);
        }
    // A parked popup does not keep the bid from opening.
    if (GameOptions::IsSelectableHint(SelectionHint::SELECT_BIDFORSIDES) && !popups->HasActivePopup())
        if (auto* bidding = popups->GetPopupAs<IActionPopup_Bidding>(EPopups::BIDDING)) {
            bidding->UpdateDisplay();
            popups->SetPopup(EPopups::BIDDING);
        }
    // Unlike the steps around it, this one does not look for an open popup first. Either of the
    // two hints is enough.
    if (GameOptions::IsSelectableHint(SelectionHint::PUT_DISCARD_IN_HAND)
        || GameOptions::IsSelectableHint(SelectionHint::COPY_EFFECT))
        m_Controller.DisplayDiscardTray();
    if (GameOptions::IsSelectableHint(SelectionHint::SPECIAL_CARD_INTERFACE) && !popups->HasActiveOrHiddenPopup())
        if (auto* yesNo = popups->GetPopupAs<IActionPopup_YesNo>(EPopups::YES_NO)) {
            // The hint carries a card instance ID, which lies 100 above the card number the popup
            // takes: 142 becomes 42.
            const auto card = static_cast<uint16_t>(
                GameOptions::GetInstanceIDFromHint(SelectionHint::SPECIAL_CARD_INTERFACE) - 100);
            yesNo->UpdateDisplayDecision(card);
            popups->SetPopup(EPopups::YES_NO);
        }
    const bool bDefconOffered = std::any_of(k_DefconHints.begin(), k_DefconHints.end(),
                                            [](SelectionHint hint) { return GameOptions::IsSelectableHint(hint); });
    if (bDefconOffered && !popups->HasActiveOrHiddenPopup())
        if (auto* defcon = popups->GetPopupAs<IActionPopup_Defcon>(EPopups::DEFCON)) {
            // Zero stands for "not found yet", so the first hint in DEFCON order with a nonzero
            // instance ID supplies the card, and later ones are not asked.
            int32_t cardID = 0;
            for (const SelectionHint hint : k_DefconHints)
                if (cardID == 0)
                    cardID = GameOptions::GetInstanceIDFromHint(hint);
            // All five buttons are set each time, with 0 for a level that is not offered, so no
            // hint from an earlier list stays on a button. If only DEFCON 2 and 3 can be chosen,
            // buttons 1 and 2 get their hints and 0, 3 and 4 get 0.
            for (std::size_t i = 0; i < k_DefconHints.size(); ++i)
                defcon->SetDefconButtonHint(static_cast<int32_t>(i),
                                            GameOptions::IsSelectableHint(k_DefconHints[i])
                                                ? static_cast<uint16_t>(k_DefconHints[i])
                                                : uint16_t { 0 });
            defcon->UpdateDisplay(cardID - 100, -1, m_Controller);
            popups->SetPopup(EPopups::DEFCON);
        }
}

}
