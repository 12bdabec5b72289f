#pragma once

#include "kelvorlib/rules/RollRecords.h"
#include "kelvorlib/rules/Task.h"

namespace kelvorlib::rules {

class GameContext;

// The three kinds of operation a card's points buy: influence placement, realignment rolls and
// a coup. Each is a task (made here) whose step posts the target list of the decision
// protocol, applies the answer and repeats until the points are spent. The target and
// preview queries serve the use list of a card and the coup and realignment records.
class Operations
{
public:
    static Task MakeInfluence(const GameContext& ctx, int card, EPlayer side, int value, int bonusMask);
    static Task MakeRealign(int card, EPlayer side, int value, int bonusMask);
    static Task MakeCoup(int card, EPlayer side, int value, int bonusMask);
    // Operations granted by an event: the side picks the kind, then the targets.
    // `flags` (EOpsFlag) leave out kinds or limit the targets to `targets`.
    static Task MakeEventOps(int card, EPlayer side, int value, bool optional, int flags = 0,
                             const CountrySet& targets = {});
    // A coup granted by an event against one of `targets`; `optional` adds a NONE to decline it.
    static Task MakeFreeCoup(int card, EPlayer side, int value, const CountrySet& targets, bool optional);

    static EStep StepInfluence(GameContext& ctx, Task& task);
    static EStep StepRealign(GameContext& ctx, Task& task);
    static EStep StepCoup(GameContext& ctx, Task& task);
    static EStep StepEventOps(GameContext& ctx, Task& task);

    static bool IsCoupTarget(const GameContext& ctx, EPlayer side, int country);
    static bool IsRealignTarget(const GameContext& ctx, EPlayer side, int country);
    // Whether the side has any realignment target, and any coup target.
    struct Targets
    {
        bool m_Realign { false };
        bool m_Coup { false };
    };
    static Targets TargetsOf(const GameContext& ctx, EPlayer side);
    // The influence placement cost for the side now: 2 where the opponent controls, else 1;
    // 1 there too while the side's influence reduction of the alternate track is unused.
    static int InfluenceCost(const GameContext& ctx, EPlayer side, int country);
    // The next point into the country would use the influence reduction.
    static bool ReducedCost(const GameContext& ctx, EPlayer side, int country);
    // Bonus bits that stay usable when the next point goes to the country.
    static int BonusAfter(const GameContext& ctx, int bonusMask, int country);
    // The extra points the bonus bits give (one per bit).
    static int BonusPoints(int bonusMask);

    static CoupRecord PreviewCoup(const GameContext& ctx, EPlayer side, int country, int card);
    static RealignRecord PreviewRealign(const GameContext& ctx, EPlayer side, int country, int card);
    // The realignment modifier of `side` in the country: adjacent control, more influence, superpower.
    static int RealignModifier(const GameContext& ctx, EPlayer side, int country);

private:
    // A coup's die: the event, and the log line (marked when it is the reroll).
    static void AnnounceCoupDie(GameContext& ctx, bool reroll);
    static EStep AskCoupReroll(GameContext& ctx, const Task& task);
    static void RerollCoup(GameContext& ctx, const Task& task);
    static EStep FinishCoup(GameContext& ctx, const Task& task);
};

}
