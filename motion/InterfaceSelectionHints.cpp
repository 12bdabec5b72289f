/*
 * Holds the fixed table that pairs each draggable selection hint with a drop zone number, and the
 * search that reads it. A hint without a row yields no zone.
 */
#include "motion/InterfaceSelectionHints.h"

#include <algorithm>

namespace motion {

using engine::records::SelectionHint;

// The pairing is many to one: three hints each lead to the generic, discard and trap zones, so a
// zone number alone does not tell which hint was meant. The array size is part of the type, so
// adding a row means raising 19 here and in the header.
const std::array<DragSelectionHintDefinition, 19> InterfaceSelectionHints::m_DragSelectionHintMapping { {
    { SelectionHint::PLAY_SCORING_CARD, E_DRAGTARGET_SCORING },
    { SelectionHint::SELECT_HEADLINE_EVENT, E_DRAGTARGET_HEADLINE },
    { SelectionHint::SELECT_PLAY_EVENT, E_DRAGTARGET_PLAYEVENT },
    { SelectionHint::SELECT_RESOLVE_OPPONENT_EVENT, E_DRAGTARGET_OPPONENTEVENT },
    { SelectionHint::SELECT_OPERATIONS_INFLUENCE, E_DRAGTARGET_OPS_INFLUENCE },
    { SelectionHint::SELECT_OPERATIONS_REALIGNMENT, E_DRAGTARGET_OPS_REALIGNMENT },
    { SelectionHint::SELECT_OPERATIONS_COUP, E_DRAGTARGET_OPS_COUP },
    { SelectionHint::SELECT_SPACE_RACE, E_DRAGTARGET_SPACERACE },
    { SelectionHint::SELECT_CARD_TO_GIVE, E_DRAGTARGET_GENERIC },
    { SelectionHint::COPY_EFFECT, E_DRAGTARGET_GENERIC },
    { SelectionHint::PUT_DISCARD_IN_HAND, E_DRAGTARGET_GENERIC },
    { SelectionHint::DISCARD_CARD_FROM_HAND, E_DRAGTARGET_DISCARD },
    { SelectionHint::DISCARD_CARD_FROM_OPP_HAND, E_DRAGTARGET_DISCARD },
    { SelectionHint::DISCARD_CARD_FROM_DRAW_PILE, E_DRAGTARGET_DISCARD },
    { SelectionHint::DISCARD_CARD_FOR_TRAP, E_DRAGTARGET_TRAP },
    { SelectionHint::DISCARD_CARD_FOR_TRAP_NEW, E_DRAGTARGET_TRAP },
    { SelectionHint::PLAY_SCORING_CARD_FOR_TRAP, E_DRAGTARGET_TRAP },
    { SelectionHint::SELECT_STATECRAFT_CARD, E_DRAGTARGET_STATECRAFT },
    { SelectionHint::ADD_CARD_TO_HAND, E_DRAGTARGET_PLAYERHAND },
} };

// Walks the rows in order and returns a pointer into the static table, so the caller must not free
// it. DISCARD_CARD_FOR_TRAP, for example, stops at the row with E_DRAGTARGET_TRAP, while a hint
// without a row gives null.
const DragSelectionHintDefinition* InterfaceSelectionHints::FindDragSelectionHint(SelectionHint hint)
{
    const auto& mapping = m_DragSelectionHintMapping;
    auto found = std::find_if(mapping.begin(), mapping.end(),
                              [hint](const DragSelectionHintDefinition& row) { return row.m_SelectionHint == hint; });
    return found != mapping.end() ? &*found : nullptr;
}

}
