#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace platform::ui {

// Children side by side, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup
{
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) { }
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
};

}
