#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

// A selectable that runs its click listeners when clicked with the primary button, or when Enter
// is pressed while it is selected, as long as it is interactable.
class Button : public Selectable
{
public:
    Event<> OnClick;

    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<Button>(*this); }

protected:
    bool OnPointerClick(PointerEventData& data) override;
    bool OnSubmit() override;
};

}
