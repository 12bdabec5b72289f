/*
 * Checks a registry that maps path-like names to factories: registering, creating, replacing,
 * removing and listing by folder. Each test fills its own registry with factories from Making,
 * whose objects carry a name that shows which factory built them.
 */
#include "platform/assets/FactoryRegistry.h"

#include <gtest/gtest.h>

namespace platform::assets {
namespace {

struct Template
{
    std::string name;
};

FactoryRegistry<Template>::Factory Making(std::string name)
{
    // The name is captured by copy, so the factory can outlive this call and build any number of
    // equal objects.
    return [name] { return std::make_unique<Template>(Template { name }); };
}

TEST(FactoryRegistry, CreatesAFreshObjectPerCallByName)
{
    FactoryRegistry<Template> registry;
    registry.Register("Cards/Standard/C001", Making("first"));
    auto a = registry.Create("Cards/Standard/C001");
    auto b = registry.Create("Cards/Standard/C001");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->name, "first");
    EXPECT_FALSE(registry.Create("Cards/Standard/C002"));

    // Registering a taken name replaces its factory.
    registry.Register("Cards/Standard/C001", Making("second"));
    EXPECT_EQ(registry.Create("Cards/Standard/C001")->name, "second");
    EXPECT_TRUE(registry.Unregister("Cards/Standard/C001"));
    EXPECT_FALSE(registry.Has("Cards/Standard/C001"));
    EXPECT_FALSE(registry.Unregister("Cards/Standard/C001"));
}

TEST(FactoryRegistry, NamesInListsOnlyTheFolderItself)
{
    FactoryRegistry<Template> registry;
    // Sub/C003 lies deeper and StandardX only shares leading text, so neither may be listed. C002
    // goes in before C001 to show that the list comes out sorted.
    for (const char* name : { "Cards/Standard/C002", "Cards/Standard/C001", "Cards/Standard/Sub/C003",
                              "Cards/StandardX/C004", "Cards/Deluxe/D001" })
        registry.Register(name, Making(name));
    EXPECT_EQ(registry.NamesIn("Cards/Standard"),
              (std::vector<std::string> { "Cards/Standard/C001", "Cards/Standard/C002" }));
    EXPECT_EQ(registry.NamesIn("Cards/Standard/"), registry.NamesIn("Cards/Standard"));
    EXPECT_TRUE(registry.NamesIn("Nothing").empty());
}

}
}
