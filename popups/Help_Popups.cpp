/*
 * Keeps one help panel at a time open over the table. The help button and the scenario buttons
 * share one state, a displaying flag and the active panel, which are updated with each opening or
 * closing so that the next press knows what to hide. The help button closes whatever is open
 * before it will pick a topic, while a scenario button switches straight to its own panel. Start
 * settles which of the buttons can be seen.
 */
#include "popups/Help_Popups.h"

#include "engine/KelvorLib.h"
#include "engine/records/GameParameters.h"
#include "game/PopupManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/PreferenceStore.h"

namespace popups {

using game::EPopups;

void Help_Popups::Start()
{
    // Without a preference store the button is wanted, and 1 is the default handed to the lookup.
    const bool bWanted = !m_preferences || m_preferences->GetInt(k_ShowHelpButtonKey, 1) != 0;
    const bool bTutorial = engine::KelvorLib::GetIsTutorialGame() != 0;
    if (platform::scene::SceneObject* button = m_helpButton.Get())
        button->SetActive(bWanted && !bTutorial);
    ShowScenarioButton();
}

void Help_Popups::ShowScenarioButton()
{
    const engine::records::EScenario scenario = engine::KelvorLib::ReadGameParameters().scenario;
    const std::pair<platform::scene::Handle<platform::scene::SceneObject>*, engine::records::EScenario> buttons[] = {
        { &m_standardHelpButton, engine::records::EScenario::STANDARD },
        { &m_lateWarHelpButton, engine::records::EScenario::LATEWAR },
        { &m_ccwHelpButton, engine::records::EScenario::CCW },
    };
    // Visits all three so that the buttons that do not match are switched off; a scenario outside
    // the table hides them all.
    for (const auto& [button, own] : buttons)
        if (platform::scene::SceneObject* object = button->Get())
            object->SetActive(own == scenario);
}

void Help_Popups::ShowPanel(HelpPanels panel, bool bShown)
{
    // A negative value wraps to a huge index, so the size check rejects values on either side of
    // the array.
    const auto index = static_cast<std::size_t>(panel);
    if (index < m_helpPanels.size())
        if (platform::scene::SceneObject* object = m_helpPanels[index].Get())
            object->SetActive(bShown);
}

void Help_Popups::OnHelpButonPressed()
{
    if (m_bDisplayingPanel) {
        ShowPanel(m_ActiveHelpPanel, false);
        m_bDisplayingPanel = false;
        m_ActiveHelpPanel = HelpPanels::NONE;
        return;
    }
    const game::PopupManager* popups = m_popupManager.Get();
    // The rules' choice is the fallback, and a popup listed below overrides it: with COUP open,
    // the coup panel shows whatever was stored here.
    HelpPanels panel = m_PanelToDisplayFromRules;
    switch (popups ? popups->GetActivePopup() : EPopups::NONE) {
    case EPopups::COUP:
        panel = HelpPanels::COUP;
        break;
    case EPopups::REALIGN:
        panel = HelpPanels::REALIGNMENT;
        break;
    case EPopups::WAR:
        panel = HelpPanels::WAR;
        break;
    case EPopups::SPACE_RACE:
    case EPopups::DETAILS_SPACE_RACE:
        panel = HelpPanels::SPACERACE;
        break;
    case EPopups::SCORING:
        panel = HelpPanels::SCORING;
        break;
    case EPopups::DEFCON:
    case EPopups::DETAILS_DEFCON:
        panel = HelpPanels::DEFCON;
        break;
    case EPopups::DETAILS_TURN_TRACK:
        panel = HelpPanels::TURNTRACK;
        break;
    default:
        break;
    }
    ShowPanel(panel, true);
    m_bDisplayingPanel = true;
    m_ActiveHelpPanel = panel;
}

void Help_Popups::ToggleScenarioPanel(HelpPanels panel)
{
    if (m_bDisplayingPanel && m_ActiveHelpPanel == panel) {
        ShowPanel(panel, false);
        m_bDisplayingPanel = false;
        m_ActiveHelpPanel = HelpPanels::NONE;
        return;
    }
    // A different panel is open here and is hidden first, so going from STANDARD to CCW takes one
    // press.
    if (m_bDisplayingPanel)
        ShowPanel(m_ActiveHelpPanel, false);
    ShowPanel(panel, true);
    m_bDisplayingPanel = true;
    m_ActiveHelpPanel = panel;
}

}
