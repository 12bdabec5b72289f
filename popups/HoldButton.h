#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace popups {

// A button that reports its press and its release, for controls that repeat while held (the
// bid's arrows). A press that leaves the button still releases it.
class HoldButton : public platform::ui::Selectable
{
public:
    platform::ui::Event<> OnPress;
    platform::ui::Event<> OnRelease;

protected:
    bool OnPointerDown(platform::ui::PointerEventData& data) override;
    void OnPointerUp(platform::ui::PointerEventData& data) override;
};

}
