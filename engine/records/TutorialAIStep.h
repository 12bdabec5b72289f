#pragma once

#include "engine/records/RecordIo.h"
#include "engine/records/SelectionHint.h"

namespace engine::records {

// One scripted step of the tutorial game: take the option with this hint and id, after skipping
// skipOptionCount earlier matches.
struct TutorialAIStep
{
    KELVOR_RECORD(TutorialAIStep, 6)

    SelectionHint selectionHint { SelectionHint::NONE };
    uint16_t selectionID { 0 };
    uint16_t skipOptionCount { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.selectionHint);
        v.Field(2, r.selectionID);
        v.Field(4, r.skipOptionCount);
    }
};
static_assert(IsSoundLayout<TutorialAIStep>());

}
