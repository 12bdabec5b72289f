#pragma once

#include "tests/engine/contract/LibraryUnderTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace contract {

// What the front end relies on from any library behind the call surface: when option lists may
// arrive, that records and lists stay inside the sizes and counts passed, that texts end inside
// their fields. Instantiate it with a LibraryFactory (see LibraryUnderTest.h).
class KelvorLibContract : public ::testing::TestWithParam<LibraryFactory>
{
public:
    struct Delivery
    {
        std::string during;
        std::vector<engine::records::GameOption> options {};
        bool bTextsEndInside { true };
        bool bPromptPresent { true };
        int32_t count { 0 };
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one call into the library under the given name, so a callback can tell where it ran.
    template <typename F>
    static auto Within(const char* name, F&& call)
    {
        s_CurrentCall = name;
        struct Reset
        {
            ~Reset() { s_CurrentCall = k_Outside; }
        } reset;
        return call();
    }

    // Pumps UpdateGame until a new list arrives; false when none came within the library's bound.
    bool PumpUntilNewList();
    int32_t Update(std::vector<std::byte>& buffer, int32_t size);

    static void Listener(int32_t playerID, const char* pOptionPrompt, int32_t numOptions, const void* pOptions);

    static constexpr const char* k_Outside = "(outside any call)";
    static inline std::string s_CurrentCall { k_Outside };
    static inline std::vector<Delivery> s_Deliveries;

    std::unique_ptr<LibraryUnderTest> m_Library;
};

}
