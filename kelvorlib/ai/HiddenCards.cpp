/*
 * Deals one side's unseen cards afresh from a private generator: the opponent's hand and face-down
 * headline are filled first, and the rest becomes the draw pile, so every card count stays as it
 * was.
 */
#include "kelvorlib/ai/HiddenCards.h"

#include <algorithm>

namespace kelvorlib::ai {

rules::GameState HiddenCards::Sample(const rules::GameState& real, rules::EPlayer viewer, uint64_t seed)
{
    // The log is the front end's; the rules never read it, and a search copies the state often.
    rules::GameState world = real.WithoutLog();
    world.m_Random = rules::Random(seed);
    world.m_Script = {};

    const int opponent = rules::Index(rules::Opponent(viewer));
    std::vector<int16_t>& hand = world.m_Hand[opponent];
    int16_t& headline = world.m_Headline[opponent];
    const bool hiddenHeadline = headline != 0 && !world.m_HeadlineRevealed[opponent];

    std::vector<int16_t> pool = world.m_Deck;
    for (int16_t card : hand)
        if (card != rules::k_ChinaCard)
            pool.push_back(card);
    if (hiddenHeadline)
        pool.push_back(headline);
    std::sort(pool.begin(), pool.end());
    for (std::size_t i = pool.size(); i > 1; --i)
        std::swap(pool[i - 1], pool[world.m_Random.Below(static_cast<uint32_t>(i))]);

    std::size_t next = 0;
    for (int16_t& card : hand)
        if (card != rules::k_ChinaCard)
            card = pool[next++];
    if (hiddenHeadline)
        headline = pool[next++];
    // The remainder fits the deck exactly, since each card dealt replaces one pooled: a deck of
    // 40, 7 hand cards and a hidden headline pool 48, deal 8 and leave 40.
    std::copy(pool.begin() + static_cast<std::ptrdiff_t>(next), pool.end(), world.m_Deck.begin());
    return world;
}

}
