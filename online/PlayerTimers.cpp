/*
 * Maps timer seconds to labels and finds the list entry nearest to a given time, both as lookups
 * that keep no state.
 */
#include "online/PlayerTimers.h"

#include <algorithm>

namespace online {

namespace {

// Both arrays share N, so tables of unequal length do not compile. Null tells the caller to try
// its next table.
template <size_t N>
const char* Find(int32_t seconds, const std::array<int32_t, N>& values, const std::array<const char*, N>& labels)
{
    for (size_t i = 0; i < N; ++i)
        if (values[i] == seconds)
            return labels[i];
    return nullptr;
}

}

std::string PlayerTimers::GetTimeStringFromSeconds(int32_t seconds)
{
    if (const char* offered = Find(seconds, s_playerTimerOptions, s_playerTimerText))
        return offered;
    if (const char* deprecated = Find(seconds, s_DeprecatedPlayerTimerOptions, s_DeprecatedPlayerTimerText))
        return deprecated;
    return k_UnknownTimeText;
}

int32_t PlayerTimers::GetClosestValue(int32_t t, std::span<const int32_t> values)
{
    if (values.empty())
        return -1;
    const auto found = std::lower_bound(values.begin(), values.end(), t);
    const auto index = static_cast<int32_t>(found - values.begin());
    if (found != values.end() && *found == t)
        return index;
    // Not present: the insertion point is the first element greater than t.
    if (found == values.end())
        return static_cast<int32_t>(values.size()) - 1;
    if (index == 0)
        return 0;
    // Here t lies strictly between two neighbours, and 64 bits keep the differences from
    // overflowing. Among the offered options, 9000 is 3600 from 5400 and 1800 from 10800, giving
    // index 2.
    const int64_t below = static_cast<int64_t>(t) - values[static_cast<size_t>(index - 1)];
    const int64_t above = static_cast<int64_t>(values[static_cast<size_t>(index)]) - t;
    return above < below ? index : index - 1;
}

}
