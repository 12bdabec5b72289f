/*
 * Fills card event tables and checks what Add accepts. Two stub steps stand in for real events,
 * and comparing function addresses shows which entry a slot holds. The last test applies the
 * lookup to the table built from the shipped events.
 */
#include "tests/kelvorlib/rules/RulesFixture.h"

#include "kelvorlib/rules/CardEvents.h"
#include "kelvorlib/rules/CrisisPhase.h"

#include <stdexcept>

namespace kelvorlib::rules::test {

namespace {

EStep FirstEvent(GameContext&, Task&)
{
    return EStep::Done;
}

// Returns another step than FirstEvent, so the two bodies differ and a linker that merges
// identical functions cannot give them one address.
EStep SecondEvent(GameContext&, Task&)
{
    return EStep::Wait;
}

}

TEST(CardEventTableTest, RefusesASecondEventForACard)
{
    CardEventTable table;
    table.Add(CrisisPhase::k_NationalistChina, { nullptr, FirstEvent });
    EXPECT_THROW(table.Add(CrisisPhase::k_NationalistChina, { nullptr, SecondEvent }), std::logic_error);
    // The refused Add must leave the first entry in place, not only throw.
    EXPECT_EQ(table[CrisisPhase::k_NationalistChina].m_Step, FirstEvent);
    // A neighbour is still free.
    table.Add(CrisisPhase::k_NationalistChina - 1, { nullptr, SecondEvent });
    EXPECT_EQ(table[CrisisPhase::k_NationalistChina - 1].m_Step, SecondEvent);
}

TEST(CardEventTableTest, RefusesEntriesThatAreNoCardsEvent)
{
    struct Case
    {
        const char* m_What;
        int m_Card;
        CardEventEntry m_Entry;
    };
    // Each row breaks one condition. k_CardCount itself must be refused, so the last valid card is
    // k_CardCount - 1.
    const Case cases[] = {
        { "card 0", 0, { nullptr, FirstEvent } },
        { "a negative card", -1, { nullptr, FirstEvent } },
        { "past the last card", k_CardCount, { nullptr, FirstEvent } },
        { "no step", 5, { nullptr, nullptr } },
    };
    for (const Case& c : cases) {
        // A fresh table for each row keeps an entry of one row from causing the refusal in the
        // next.
        CardEventTable table;
        EXPECT_THROW(table.Add(c.m_Card, c.m_Entry), std::logic_error) << c.m_What;
    }
}

// The shipped register holds each card once: building it throws on any card registered twice.
TEST(CardEventTableTest, ShippedEventsAreRegisteredOnce)
{
    CardEventTable table;
    ASSERT_NO_THROW(table = CardEvents::BuildTable());
    EXPECT_NE(table[CrisisPhase::k_NationalistChina].m_Step, nullptr);
}

}
