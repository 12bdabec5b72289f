#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

#include <cstdint>

namespace game {
class Popup_Base;
}

namespace popups {

// The button row of a popup that shows one roll on one country (coup, realignment, war): Cancel
// and Roll with the DEFCON warning beside it before the roll, Check after it. The handlers answer
// through the offered options and always close the popup; a button whose option is gone only
// closes it.
class RollButtons
{
public:
    // Cancel, the warning, Roll and Check along the popup's button row; all hidden.
    void Build(platform::scene::SceneObject& row, game::Popup_Base& popup, const char* rollLabel);

    // Before the roll: Cancel and Roll, the warning iff asked; after it: Check.
    void Show(bool bIsResult, bool bDefconWarning) const;
    // Every button and the warning.
    void Hide() const;
    // The tutorial's button flags in their order; Check's enable flag only where the popup takes it.
    void ApplyTutorialFlags(uint32_t tutorialFlags, bool bTakesEnableCheck) const;

    // Selects CANCEL when it is offered.
    static void Cancel(game::Popup_Base& popup);
    // Selects the option of the country when it is offered.
    static void RollCountry(game::Popup_Base& popup, uint16_t countryID);

    platform::scene::Handle<platform::ui::Button> m_cancel;
    platform::scene::Handle<platform::ui::Button> m_roll;
    platform::scene::Handle<platform::ui::Button> m_check;
    platform::scene::Handle<platform::scene::SceneObject> m_defconWarning;
};

}
