#pragma once

#include "game/IHelp_Popups.h"
#include "platform/scene/Handle.h"

#include <array>

namespace game {
class PopupManager;
}
namespace platform::scene {
class SceneObject;
}
namespace platform::store {
class PreferenceStore;
}

namespace popups {

// The rules summaries of the table, one panel per topic, shown one at a time. The help button
// opens the topic of the popup that is open, or else the one the current choice calls for; the
// scenario buttons open their scenario's rules. The help button follows the setting
// "Option_ShowHelpButton" and is never shown in the tutorial.
class Help_Popups : public game::IHelp_Popups
{
public:
    static constexpr const char* k_ShowHelpButtonKey = "Option_ShowHelpButton";
    static constexpr std::size_t k_PanelCount = 12;

    explicit Help_Popups(const platform::store::PreferenceStore* preferences) : m_preferences(preferences) { }

    std::array<platform::scene::Handle<platform::scene::SceneObject>, k_PanelCount> m_helpPanels;
    platform::scene::Handle<game::PopupManager> m_popupManager;
    platform::scene::Handle<platform::scene::SceneObject> m_helpButton;
    // The scenario help buttons, by the panel they open (STANDARD, LATEWAR, CCW).
    platform::scene::Handle<platform::scene::SceneObject> m_standardHelpButton;
    platform::scene::Handle<platform::scene::SceneObject> m_lateWarHelpButton;
    platform::scene::Handle<platform::scene::SceneObject> m_ccwHelpButton;

    void SetPanelToDisplay(HelpPanels newPanel) { m_PanelToDisplayFromRules = newPanel; }
    void OnHelpButonPressed();
    void OnStandardHelpPressed() { ToggleScenarioPanel(HelpPanels::STANDARD); }
    void OnLateWarHelpPressed() { ToggleScenarioPanel(HelpPanels::LATEWAR); }
    void OnCCWHelpPressed() { ToggleScenarioPanel(HelpPanels::CCW); }
    bool GetIsDisplayingHelp() const { return m_bDisplayingPanel; }
    HelpPanels GetActiveHelpPanel() const { return m_ActiveHelpPanel; }
    // Shows the one scenario button of the game's scenario.
    void ShowScenarioButton();

protected:
    void Start() override;

private:
    void ShowPanel(HelpPanels panel, bool bShown);
    void ToggleScenarioPanel(HelpPanels panel);

    const platform::store::PreferenceStore* m_preferences;
    HelpPanels m_ActiveHelpPanel { HelpPanels::NONE };
};

}
