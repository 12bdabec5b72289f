#pragma once

#include "motion/DragSelectionHintDefinition.h"

#include <array>
#include <cstdint>

namespace motion {

// The drop zones by number, and which zone stands for each selection hint a dragged card can
// offer. A hint the table lacks (a country choice, CANCEL, playing an event) has no zone.
class InterfaceSelectionHints
{
public:
    enum EDragTargetType : int32_t
    {
        E_DRAGTARGET_GENERIC = 1,
        E_DRAGTARGET_PLAYEVENT = 2,
        E_DRAGTARGET_OPS_INFLUENCE = 3,
        E_DRAGTARGET_OPS_REALIGNMENT = 4,
        E_DRAGTARGET_OPS_COUP = 5,
        E_DRAGTARGET_SPACERACE = 6,
        E_DRAGTARGET_OPPONENTEVENT = 7,
        E_DRAGTARGET_TRAP = 8,
        E_DRAGTARGET_HEADLINE = 9,
        E_DRAGTARGET_DISCARD = 10,
        E_DRAGTARGET_SCORING = 11,
        E_DRAGTARGET_STATECRAFT = 12,
        E_DRAGTARGET_PLAYERHAND = 13,
    };
    // Zone numbers run 1 to 13; entry 0 of a zone table is never used.
    static constexpr int32_t k_DragTargetZoneCount = 14;

    static const std::array<DragSelectionHintDefinition, 19>& GetDragSelectionHintMapping()
    {
        return m_DragSelectionHintMapping;
    }
    // The first row for the hint, or none.
    static const DragSelectionHintDefinition* FindDragSelectionHint(engine::records::SelectionHint hint);

private:
    static const std::array<DragSelectionHintDefinition, 19> m_DragSelectionHintMapping;
};

}
