/*
 * Passes true to the shared linear layout to pick this direction, and clones itself by copy
 * construction.
 */
#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace platform::ui {

// Children stacked top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup
{
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) { }
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
};

}
