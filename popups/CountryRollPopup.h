#pragma once

#include "board/Country.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "popups/PopupKit.h"
#include "popups/PopupTable.h"
#include "popups/RollButtons.h"

#include <cstdint>
#include <string>

namespace popups {

// What the popups of one roll on one country (coup, realignment, war) share: the panel with the
// title and the acting side's badge, the country shown before and after, the Roll row, and the
// handlers that answer with the country's option or CANCEL, close on Check and destroy everything
// the popup made when it closes. Contract is the controller's contract of the popup.
template <typename Contract>
class CountryRollPopup : public Contract
{
public:
    // Before the roll Cancel and Roll, the DEFCON warning iff asked; after it Check.
    virtual void ShowPopupButtons(bool bIsResult, bool bDefconWarning) { m_buttons.Show(bIsResult, bDefconWarning); }
    virtual void HidePopupButtons() { m_buttons.Hide(); }
    // Destroys the copies the popup shows and forgets the country.
    virtual void Reset()
    {
        m_countryBefore.Reset();
        m_countryAfter.Reset();
        m_SelectedCountry = 0;
    }

    void ActivatePopup() override { this->GetObject()->SetActive(true); }
    void DismissPopup() override
    {
        HidePopupButtons();
        Reset();
        this->GetObject()->SetActive(false);
    }
    void OnActionButtonCancel() override { RollButtons::Cancel(*this); }
    void OnActionButtonCheck() override { PopupKit::Close(*this); }
    void OnActionButtonRoll() override { RollButtons::RollCountry(*this, m_SelectedCountry); }

    // Scene data.
    platform::scene::Handle<platform::scene::SceneObject> m_USSR_Display;
    platform::scene::Handle<platform::scene::SceneObject> m_USA_Display;
    platform::scene::Handle<platform::ui::Text> m_titleText;
    platform::scene::Handle<platform::scene::SceneObject> m_centerCountryLocator;
    RollButtons m_buttons;

protected:
    // The panel in the popup's slot with its title bar and the two side badges; returns its face.
    platform::scene::SceneObject& BuildPanel(platform::scene::SceneObject& slot, std::string ussrBadge,
                                             std::string usaBadge)
    {
        const PopupKit::Panel panel = PopupKit::AddPanel(slot, k_TitleSize);
        m_titleText = panel.title;
        const PopupKit::SideBadges badges = PopupKit::AddSideBadges(panel, std::move(ussrBadge), std::move(usaBadge));
        m_USSR_Display = badges.ussr;
        m_USA_Display = badges.usa;
        return *panel.panel;
    }

    // The acting side's colours and badge, and the title that names the country.
    void ShowSubject(bool bActingUSA, const char* titlePrefix)
    {
        PopupKit::Colorize(*this, bActingUSA);
        PopupKit::SetShown(m_USA_Display.Get(), bActingUSA);
        PopupKit::SetShown(m_USSR_Display.Get(), !bActingUSA);
        PopupKit::SetText(m_titleText,
                          PopupKit::SpacedTitle(titlePrefix, board::Country::GetCountryDisplayName(m_SelectedCountry)));
    }
    // A copy of the country with the given influence on a place of the popup, in the place of the
    // copy shown there before; none when the place or the map widget is missing.
    board::Country* ShowCountryCopy(DisplayCopy& copy, platform::scene::SceneObject* place, int32_t ussr, int32_t us)
    {
        copy.Reset();
        board::Country* country = place != nullptr
            ? PopupTable::CreateCountryCopy(*place, m_SelectedCountry, PopupKit::k_CountryScale)
            : nullptr;
        if (country != nullptr) {
            country->SetInfluence(ussr, us);
            copy.Set(country->GetObject());
        }
        return country;
    }

    static constexpr float k_TitleSize = 28;

    DisplayCopy m_countryBefore;
    DisplayCopy m_countryAfter;
    uint16_t m_SelectedCountry { 0 };
};

}
