#include "tests/kelvorlib/rules/RulesFixture.h"

namespace kelvorlib::rules::test {

class OptionStorageTest : public RulesFixture
{ };

// A list given back lends its room, not its options, to the next list taken on the thread.
TEST_F(OptionStorageTest, GivenBackRoomServesTheNextList)
{
    std::vector<Option> options(100, Option { SelectionHint::PLACE_INFLUENCE_COUNTRY, 7 });
    const Option* room = options.data();
    OptionStorage::GiveBack(std::move(options));
    const std::vector<Option> next = OptionStorage::Take();
    EXPECT_TRUE(next.empty());
    EXPECT_EQ(next.data(), room);
    EXPECT_GE(next.capacity(), 100u);
    // Nothing kept: the list taken next has its own room.
    const std::vector<Option> other = OptionStorage::Take();
    EXPECT_TRUE(other.empty());
    EXPECT_NE(other.data(), room);
}

// Lists built while another engine's list is pending never share its options: a copy keeps its
// decision while the original is answered to the end of the game.
TEST_F(OptionStorageTest, CopiesKeepTheirListsWhileOthersAreBuilt)
{
    Engine engine = StartedGame(3);
    Random chooser(5);
    for (int step = 0; step < 400 && engine.Pending() != nullptr; ++step) {
        const Engine copy = engine;
        const Decision before = *copy.Pending();
        const int options = static_cast<int>(before.m_Options.size());
        engine.Select(static_cast<int>(chooser.Below(static_cast<uint32_t>(options))));
        if (engine.Pending() != nullptr)
            Engine(engine).Select(0);
        ASSERT_NE(copy.Pending(), nullptr);
        ASSERT_EQ(*copy.Pending(), before) << "step " << step;
    }
}

}
