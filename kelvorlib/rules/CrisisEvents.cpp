// The event of the one event card a crisis result can bring into the game (Nationalist China).
// Europe Scoring - Allied Berlin needs no row: it is a scoring card, and its Allied Berlin
// rule is part of the Europe score (Scoring.cpp).
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CrisisPhase.h"
#include "kelvorlib/rules/GameContext.h"

namespace kelvorlib::rules {

namespace {

// 140 Nationalist China: 1 US influence in Taiwan, then 1 in another Asian country that
// already holds US influence (no choice when there is none).
EStep NationalistChina(GameContext& ctx, Task& task)
{
    if (task.m_Step > 0)
        return EStep::Done;
    task.m_Step = 1;
    const kelvorlib::data::EventParameters& values = ctx.Card(task.m_Card)->Event;
    ctx.AddInfluence(values.GetInt("add_country"), task.m_Side, values.GetInt("add_influence", 1), task.m_Card);
    CountrySet others;
    bool any = false;
    for (int country : values.GetIntList("then_countries"))
        if (ctx.State().Influence(country, task.m_Side) > 0) {
            others.Add(country);
            any = true;
        }
    if (any)
        ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, values.GetInt("then_add_influence", 1), EPickMode::Place,
            0, 0, others));
    return EStep::Continue;
}

}

void CardEvents::RegisterCrisisCards(CardEventEntry* table)
{
    table[CrisisPhase::k_NationalistChina] = { nullptr, NationalistChina };
}

}
