#pragma once

#include "engine/records/SelectionHint.h"
#include "platform/ui/Color.h"

#include <cstdint>

namespace motion {

// One row of the hint-to-zone table: the drop zone that stands for a selection hint.
struct DragSelectionHintDefinition
{
    engine::records::SelectionHint m_SelectionHint { engine::records::SelectionHint::NONE };
    int32_t m_DragTargetZoneIndex { 0 };
    // A second zone that also takes the hint when the dragged card offers only that one; 0 none.
    int32_t m_DragTargetZoneShortcut { 0 };
    platform::ui::Color m_HighlightColor { platform::ui::Color::White() };
};

}
