#pragma once

#include "engine/records/RecordIo.h"

namespace engine::records {

// The local player's settings for the current online game, sent to the server as they are.
struct GamePlayerParameters
{
    KELVOR_RECORD(GamePlayerParameters, 4)

    int32_t temp { 0 };

    template <typename Self, typename V>
    static constexpr void Layout(Self& r, V&& v)
    {
        v.Field(0, r.temp);
    }
};
static_assert(IsSoundLayout<GamePlayerParameters>());

}
