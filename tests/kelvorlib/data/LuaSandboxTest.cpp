#include "kelvorlib/data/LuaSandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace kelvorlib::data {
namespace {

// A clock that moves on by a second every time the sandbox reads it.
LuaSandbox::Clock SteppedClock(int& readings)
{
    return [&readings] { return std::chrono::nanoseconds(std::chrono::seconds(readings++)); };
}

struct TimedScript
{
    const char* Name;
    const char* Source;
    bool bEndsInTime;
};

void PrintTo(const TimedScript& script, std::ostream* out)
{
    *out << script.Name;
}

class LuaSandboxTimeBudget : public ::testing::TestWithParam<TimedScript>
{ };

// The clock is read between instructions: a built-in function that works long within one
// instruction (string.rep here) ends at the next reading past the budget.
TEST_P(LuaSandboxTimeBudget, EndsARunThatTakesTooLong)
{
    int readings = 0;
    LuaSandbox sandbox(SteppedClock(readings));
    ASSERT_TRUE(sandbox.IsOpen());
    const std::string error = sandbox.Run("timed.lua", GetParam().Source);
    if (GetParam().bEndsInTime) {
        EXPECT_EQ(error, "");
    } else {
        EXPECT_NE(error.find("time budget exceeded"), std::string::npos) << error;
        EXPECT_EQ(error.rfind("timed.lua", 0), 0u) << error;
        // Ended at the first reading past the budget, long before the instruction budget.
        EXPECT_EQ(readings, std::chrono::duration_cast<std::chrono::seconds>(LuaSandbox::k_TimeLimit).count() + 2);
    }
}

const TimedScript k_TimedScripts[] = {
    { "ShortScript", "local sum = 0 for i = 1, 100 do sum = sum + i end", true },
    { "BuiltInWorkInALoop", "for i = 1, 1e9 do local s = string.rep('x', 4096) end", false },
    { "LongTextComparisons", "local a, b = string.rep('x', 1 << 20), string.rep('x', 1 << 20) while a == b do end",
      false },
};

INSTANTIATE_TEST_SUITE_P(Scripts, LuaSandboxTimeBudget, ::testing::ValuesIn(k_TimedScripts),
                         [](const auto& info) { return std::string(info.param.Name); });

struct CopiedScript
{
    const char* Name;
    const char* Source;
    const char* Expected; // part of the error; "" when the copy succeeds
};

void PrintTo(const CopiedScript& script, std::ostream* out)
{
    *out << script.Name;
}

class LuaSandboxCopy : public ::testing::TestWithParam<CopiedScript>
{ };

// A text the state holds once is copied once for every reference to it: the copy has its own
// ceiling, so a small state cannot ask for gigabytes.
TEST_P(LuaSandboxCopy, KeepsTheCopyOfAGlobalWithinItsLimit)
{
    LuaSandbox sandbox;
    ASSERT_EQ(sandbox.Run("copied.lua", GetParam().Source), "");
    ScriptValue value;
    const std::string error = sandbox.ReadGlobal("Database", value);
    if (*GetParam().Expected == '\0') {
        EXPECT_EQ(error, "");
        EXPECT_EQ(value.Items.size(), 16u);
    } else {
        EXPECT_NE(error.find(GetParam().Expected), std::string::npos) << error;
    }
}

const CopiedScript k_CopiedScripts[] = {
    { "TextsWithinTheLimit", "local s = string.rep('x', 1 << 20) Database = {} for i = 1, 16 do Database[i] = s end",
      "" },
    { "OneTextReferencedTooOften",
      "local s = string.rep('x', 1 << 20) Database = {} for i = 1, 8192 do Database[i] = s end", "too much text" },
    { "OneKeyReferencedTooOften",
      "local k = string.rep('k', 1 << 20) Database = {} for i = 1, 8192 do Database[i] = { [k] = 1 } end",
      "too much text" },
};

INSTANTIATE_TEST_SUITE_P(Scripts, LuaSandboxCopy, ::testing::ValuesIn(k_CopiedScripts),
                         [](const auto& info) { return std::string(info.param.Name); });

}
}
