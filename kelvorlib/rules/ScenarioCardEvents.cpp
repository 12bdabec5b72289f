// The events of the scenario cards, which only a scenario's crisis results bring into the game.
// Only Nationalist China (140) has a row: Europe Scoring - Allied Berlin (139) is a scoring card,
// and its Allied Berlin rule is part of the Europe score (Scoring.cpp).
#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CrisisPhase.h"
#include "kelvorlib/rules/GameContext.h"

namespace kelvorlib::rules {

namespace {

// 140 Nationalist China: 1 US influence in Taiwan, then 1 in another Asian country that
// already holds US influence (no choice when there is none). The event ends after the pick.
EStep NationalistChina(GameContext& ctx, Task& task)
{
    if (task.m_Step > 0)
        return EStep::Done;
    task.m_Step = 1;
    const kelvorlib::data::EventParameters& values = ctx.Card(task.m_Card)->Event;
    const int taiwan = values.GetInt("add_country");
    ctx.AddInfluence(taiwan, task.m_Side, values.GetInt("add_influence", 1), task.m_Card);
    CountrySet others;
    bool any = false;
    for (int country : values.GetIntList("then_countries"))
        if (country != taiwan && ctx.State().Influence(country, task.m_Side) > 0) {
            others.Add(country);
            any = true;
        }
    if (any)
        ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, task.m_Side, values.GetInt("then_add_influence", 1),
                                                EPickMode::Place, 0, 0, others));
    return EStep::Continue;
}

}

void CardEvents::RegisterScenarioCards(CardEventTable& table)
{
    table.Add(CrisisPhase::k_NationalistChina, { nullptr, NationalistChina });
}

}
