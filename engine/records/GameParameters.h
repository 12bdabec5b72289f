#pragma once

#include "engine/records/EAdditionalCardFlags.h"
#include "engine/records/EChooseSidesMethod.h"
#include "engine/records/EScenario.h"
#include "engine/records/RecordIo.h"

namespace engine::records {

// The parameters of a game, passed to the start calls and read back by GetGameParameters.
struct GameParameters
{
    KELVOR_RECORD(GameParameters, 16)

    EAdditionalCardFlags additionalCardFlags { EAdditionalCardFlags::E_ADD_CARDS_NONE };
    EScenario scenario { EScenario::STANDARD };
    EChooseSidesMethod chooseSidesMethod { EChooseSidesMethod::CREATORUSSR };
    // Above 0 for the US, below 0 for the USSR.
    int32_t additionalInfluence { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.additionalCardFlags);
        v.Field(4, r.scenario);
        v.Field(8, r.chooseSidesMethod);
        v.Field(12, r.additionalInfluence);
    }
};
static_assert(IsSoundLayout<GameParameters>());

}
