#include "cards/KelvorCardPeriods.h"

#include <array>

namespace cards {

namespace {

struct PeriodRun
{
    int first;
    int last;
    KelvorCardPeriods::EPeriod period;
};

using enum KelvorCardPeriods::EPeriod;

// Runs of card numbers by period; numbers in no run have none. The promotional cards' periods
// are the house rules the rules library plays by.
constexpr std::array k_PeriodRuns {
    PeriodRun { 1, 35, EarlyWar },    PeriodRun { 36, 81, MidWar },     PeriodRun { 82, 102, LateWar },
    PeriodRun { 103, 106, EarlyWar }, PeriodRun { 107, 108, MidWar },   PeriodRun { 109, 110, LateWar },
    PeriodRun { 121, 123, MidWar },   PeriodRun { 124, 125, LateWar },  PeriodRun { 126, 127, EarlyWar },
    PeriodRun { 128, 128, MidWar },   PeriodRun { 139, 140, EarlyWar },
};

}

KelvorCardPeriods::EPeriod KelvorCardPeriods::GetPeriod(int definitionIndex)
{
    for (const PeriodRun& run : k_PeriodRuns)
        if (definitionIndex >= run.first && definitionIndex <= run.last)
            return run.period;
    return None;
}

}
