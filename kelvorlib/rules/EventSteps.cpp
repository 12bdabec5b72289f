#include "kelvorlib/rules/EventSteps.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/GameContext.h"

#include <algorithm>

namespace kelvorlib::rules::event_steps {

using kelvorlib::data::k_FirstMapCountry;
using kelvorlib::data::k_LastMapCountry;

const kelvorlib::data::EventParameters& Values(const GameContext& ctx, int card)
{
    return ctx.Card(card)->Event;
}

int Gain(EPlayer side, int vp)
{
    return side == EPlayer::US ? vp : -vp;
}

CountrySet Matching(const GameContext& ctx, bool (*test)(const GameContext&, int))
{
    CountrySet set;
    for (int country = k_FirstMapCountry; country <= k_LastMapCountry; ++country)
        if (test(ctx, country))
            set.Add(country);
    return set;
}

int GrantedValue(const GameContext& ctx, EPlayer side, int value)
{
    return std::clamp(value + CardEvents::OpsModifier(ctx, side), 1, 4);
}

void SetOccurred(GameContext& ctx, EGameFlag flag)
{
    ctx.State().SetFlag(flag);
}

void DiscardFromHand(GameContext& ctx, EPlayer side, int card)
{
    ctx.TakeFromHand(side, card);
    ctx.ToDiscard(card);
    ctx.Log(ELogType::Discard, ctx.PlayerId(side), InstanceId(card));
}

// 63 Colonial Rear Guards: 1 US influence in each of 4 countries of Africa and Southeast Asia.
// 66 Puppet Governments: up to 3 empty countries. 70 OAS Founded, 74 The Voice of America,
// 75 Liberation Theology, 99 Pershing II Deployed: the entry's picks among its countries.
EStep PlacePicks(GameContext& ctx, Task& task)
{
    const kelvorlib::data::EventParameters& values = Values(ctx, task.m_Card);
    const EPlayer side = task.m_Side;
    const bool us = side == EPlayer::US;
    const int add = values.GetInt(us ? "add_us" : "add_ussr");
    const int remove = values.GetInt(us ? "remove_ussr" : "remove_us");
    CountrySet candidates = CountrySet::Of(values.GetIntList("countries"));
    if (values.GetText("region") == "WESTERN_EUROPE")
        candidates
            = Matching(ctx, [](const GameContext& c, int country) { return c.Country(country).InWesternEurope(); });
    int filter = 0;
    if (values.GetBool("empty_countries_only")) {
        candidates = Matching(ctx, [](const GameContext& c, int country) {
            return c.State().Influence(country, EPlayer::USSR) == 0 && c.State().Influence(country, EPlayer::US) == 0;
        });
        filter = k_PickOptional;
    }
    // "countries_count" different countries one point each; otherwise the total in points.
    const int count = values.GetInt("countries_count");
    const int perCountry = count > 0 ? 1 : values.GetInt("per_country_max");
    if (remove > 0 && count > 0)
        filter = k_PickOptional; // Pershing II: "up to 3"
    const int picks = count > 0 ? count : remove > 0 ? remove : add;
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, side, picks,
                                            remove > 0 ? EPickMode::RemoveOpponent : EPickMode::Place, perCountry,
                                            filter, candidates));
    return EStep::Done;
}

void PushThenPicks(GameContext& ctx, const Task& task, EPlayer side, int picks, EPickMode mode, int perCountry)
{
    ctx.Push(CardEvents::MakeInfluencePicks(task.m_Card, side, picks, mode, perCountry, 0,
                                            CountrySet::Of(Values(ctx, task.m_Card).GetIntList("then_countries"))));
}

// 68 John Paul II Elected Pope: USSR -2 and US +1 in Poland; Solidarity becomes playable.
// 72 Sadat Expels Soviets: no USSR influence in Egypt, US +1. 82 Iranian Hostage Crisis: no US
// influence in Iran, USSR +2 (its Terrorism effect stays in play). 83 The Iron Lady, 101 Solidarity,
// 110 AWACS Sale: their fixed changes of influence.
EStep ChangeOneCountry(GameContext& ctx, Task& task)
{
    const kelvorlib::data::EventParameters& values = Values(ctx, task.m_Card);
    const int country = values.GetInt("country");
    if (values.GetBool("remove_all_us"))
        ctx.SetInfluence(country, EPlayer::US, 0, task.m_Card);
    if (values.GetBool("remove_all_ussr"))
        ctx.SetInfluence(country, EPlayer::USSR, 0, task.m_Card);
    ctx.RemoveInfluence(country, EPlayer::USSR, values.GetInt("remove_ussr"), task.m_Card);
    ctx.AddInfluence(country, EPlayer::US, values.GetInt("add_us"), task.m_Card);
    ctx.AddInfluence(country, EPlayer::USSR, values.GetInt("add_ussr"), task.m_Card);
    return EStep::Done;
}

}
