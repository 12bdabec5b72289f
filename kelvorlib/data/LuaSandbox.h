#pragma once

#include "kelvorlib/data/ScriptValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct lua_State;
struct lua_Debug;

namespace kelvorlib::data {

// A fresh Lua 5.4 state for running data scripts that come from a writable folder: only the
// base (without file loading, load or print), table, string (without pattern matching), math
// and utf8 libraries; text chunks only (precompiled chunks can crash the interpreter); a memory
// ceiling and an instruction budget, so a broken or hostile script ends in an error instead of
// a hang or a crash.
class LuaSandbox
{
public:
    static constexpr std::size_t k_MemoryLimit = 64u * 1024u * 1024u;
    static constexpr std::int64_t k_InstructionLimit = 50'000'000;

    LuaSandbox();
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

    Budget m_Budget;
    std::int64_t m_Instructions { 0 };
    std::size_t m_Copied { 0 };
    lua_State* m_State { nullptr };
};

}
