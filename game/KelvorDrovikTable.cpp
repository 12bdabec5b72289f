// The controller's side of the table: the map widgets' view of it, and the local side's look, the
// crisis display and the hand's playable marks, which their collaborators draw.
#include "game/KelvorDrovik.h"

#include "game/CrisisDisplay.h"
#include "game/GameOptions.h"
#include "game/HandPlayability.h"
#include "game/IActionPopup_Coup.h"
#include "game/IActionPopup_Realignment.h"
#include "game/IActionPopup_War.h"
#include "game/IKelvorCardManager.h"
#include "game/LocalSideAppearance.h"

namespace game {

IAnimationControl* KelvorDrovik::GetAnimationControl() const
{
    // The cast goes from the manager's interface to its control interface, and gives null both
    // when there is no manager and when the manager does not implement the control. Callers have
    // to check the result.
    return dynamic_cast<IAnimationControl*>(m_AnimationManager.Get());
}

IKelvorCardManager* KelvorDrovik::GetCardManager() const
{
    // Looked up on the controller's own object at every call, so nothing is cached; null means
    // there is no object or no such component on it.
    return GetObject() != nullptr ? GetObject()->GetComponent<IKelvorCardManager>() : nullptr;
}

std::vector<engine::records::SelectionHint> KelvorDrovik::GetSelectionHints(int32_t instanceID) const
{
    // GameOptions takes 16-bit ids, so the id must fit: 65537 would be looked up as 1.
    return GameOptions::GetSelectionHints(static_cast<uint16_t>(instanceID));
}

bool KelvorDrovik::IsDecisionPopupBlocked() const
{
    const PopupManager* popups = m_PopupManager.Get();
    // A hidden popup blocks as much as a visible one, and the help panel blocks on its own. A
    // missing popup manager does not count as blocking.
    return (popups != nullptr && popups->HasActiveOrHiddenPopup()) || IsDisplayingHelpPanel();
}

void KelvorDrovik::OpenCountryDecision(board::ECountryDecision decision, int32_t countryID)
{
    PopupManager* popups = m_PopupManager.Get();
    if (popups == nullptr)
        return;
    // In each case the popup is filled for the country first and made current afterwards. If the
    // popup is not found, the current one stays as it is.
    switch (decision) {
    case board::ECountryDecision::COUP:
        if (auto* coup = popups->GetPopupAs<IActionPopup_Coup>(EPopups::COUP)) {
            coup->UpdateDisplay(m_LocalPlayerIndex, countryID, 0);
            popups->SetPopup(EPopups::COUP);
        }
        break;
    case board::ECountryDecision::REALIGN:
        if (auto* realign = popups->GetPopupAs<IActionPopup_Realignment>(EPopups::REALIGN)) {
            realign->UpdateDisplay(m_LocalPlayerIndex, countryID, *this);
            popups->SetPopup(EPopups::REALIGN);
        }
        break;
    case board::ECountryDecision::WAR:
        if (auto* war = popups->GetPopupAs<IActionPopup_War>(EPopups::WAR)) {
            war->UpdateDisplay(m_LocalPlayerIndex, countryID, *this);
            popups->SetPopup(EPopups::WAR);
        }
        break;
    }
}

void KelvorDrovik::AdvanceTutorial()
{
    if (IsTutorialRunning())
        GetTutorial()->AdvanceTutorial();
}

void KelvorDrovik::BackupTutorial()
{
    if (IsTutorialRunning())
        GetTutorial()->BackupTutorial();
}

void KelvorDrovik::SelectOptionByInstanceID(int32_t instanceID)
{
    GameOptions::SelectOptionByInstanceID(static_cast<uint16_t>(instanceID));
}

std::optional<int32_t> KelvorDrovik::GetPhasingPlayer() const
{
    if (!m_GameWorld)
        return std::nullopt;
    // The optional keeps "no game world" apart from every player value, 0 included.
    return m_GameWorld->m_PhasingPlayer;
}

void KelvorDrovik::SetLocalSuperpowerAppearance()
{
    m_Appearance->Apply();
}

void KelvorDrovik::RebuildCrisisCardResolution()
{
    m_Crisis->Rebuild();
}

void KelvorDrovik::UpdatePlayerHandResolveState()
{
    m_HandPlayability->Update();
}

}
