#pragma once

#include "kelvorlib/data/ScriptValue.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct lua_State;
struct lua_Debug;

namespace kelvorlib::data {

// A fresh Lua 5.4 state for running data scripts that come from a writable folder: only the
// base (without file loading, load or print), table, string (without pattern matching), math
// and utf8 libraries; text chunks only (precompiled chunks can crash the interpreter); a memory
// ceiling, an instruction budget and a processor time budget, so a broken or hostile script ends
// in an error instead of a hang or a crash. The time budget catches what the instruction count
// cannot see: a built-in function (string.rep, a comparison of long texts) does work in proportion
// to its texts within one instruction.
class LuaSandbox
{
public:
    static constexpr std::size_t k_MemoryLimit = 64u * 1024u * 1024u;
    static constexpr std::int64_t k_InstructionLimit = 50'000'000;
    // Far above what the rules scripts take (a few hundredths of a second) and what the
    // instruction budget allows of plain instructions.
    static constexpr std::chrono::nanoseconds k_TimeLimit = std::chrono::seconds(2);
    // Text copied out of the state by ReadGlobal: a text the state holds once may be copied once
    // for every reference to it.
    static constexpr std::size_t k_CopyLimit = k_MemoryLimit;

    // Time spent so far by some measure; the sandbox reads it between instructions.
    using Clock = std::function<std::chrono::nanoseconds()>;
    // The processor time of the calling thread.
    static std::chrono::nanoseconds ThreadTime();

    explicit LuaSandbox(Clock clock = &LuaSandbox::ThreadTime);
    ~LuaSandbox();
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;

    bool IsOpen() const { return m_State != nullptr; }

    void SetGlobalText(const char* name, std::string_view value);

    // Runs one chunk; chunkName names it in error messages. Empty on success, else Lua's message.
    std::string Run(std::string_view chunkName, std::string_view source);

    // Copies a global out of the state; empty error on success. Ends the state's run: it lifts
    // the memory ceiling and stops the collector.
    std::string ReadGlobal(const char* name, ScriptValue& value);

private:
    struct Budget
    {
        std::size_t Used { 0 };
        std::size_t Limit { k_MemoryLimit };
    };

    static void* Allocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize);
    static void CountInstructions(lua_State* state, lua_Debug* debug);
    std::string Copy(int index, int depth, ScriptValue& value);
    // Counts text about to be copied; false once the copy limit is passed.
    bool CopyText(std::size_t length);

    Budget m_Budget;
    std::int64_t m_Instructions { 0 };
    Clock m_Clock;
    std::chrono::nanoseconds m_Started {};
    std::size_t m_Copied { 0 };
    std::size_t m_CopiedBytes { 0 };
    lua_State* m_State { nullptr };
};

}
