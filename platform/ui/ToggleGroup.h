#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/UIBehaviour.h"

#include <vector>

namespace platform::ui {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching off is allowed): a toggle
// turned on turns the others off, and the one that is on cannot be turned off by itself.
class ToggleGroup : public UIBehaviour
{
public:
    bool GetAllowSwitchOff() const { return m_bAllowSwitchOff; }
    void SetAllowSwitchOff(bool bAllow) { m_bAllowSwitchOff = bAllow; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff();

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<ToggleGroup>(*this); }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

    bool m_bAllowSwitchOff { false };
    std::vector<scene::Handle<Toggle>> m_Toggles;
};

}
