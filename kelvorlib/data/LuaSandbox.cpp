/*
 * Runs data scripts in a restricted Lua state and copies one of their globals out as a ScriptValue
 * tree. The constructor opens the state and strips it, SetGlobalText and Run then work on the same
 * globals, and ReadGlobal comes last because it lifts the memory ceiling. Allocate and
 * CountInstructions are called back by Lua and enforce the budgets, which span the sandbox's whole
 * life and not a single Run. Failures come back as texts, empty meaning success; the calls need an
 * open state, so IsOpen is checked first.
 */
#include "kelvorlib/data/LuaSandbox.h"

#include <lua.hpp>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>

namespace kelvorlib::data {

namespace {

// Deep enough for any data table, shallow enough that a cycle ends quickly.
constexpr int k_MaxDepth = 24;
// The depth limit alone does not bound the work, since a shared table is copied again for each
// reference: 24 levels holding two references each would give 2^24, about 16 million, values.
constexpr std::size_t k_MaxCopiedValues = 1'000'000;
constexpr int k_HookInterval = 1000;

struct StackGuard
{
    lua_State* State;
    int Top { lua_gettop(State) };
    ~StackGuard() { lua_settop(State, Top); }
};

}

// Waiting costs nothing on this clock. Readings compare only within one thread, so a sandbox using
// it must be built and run on the same thread.
std::chrono::nanoseconds LuaSandbox::ThreadTime()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// m_Clock is declared before m_Started, so it is ready when the first reading is taken. The time
// budget runs from here, library set-up included.
LuaSandbox::LuaSandbox(Clock clock) : m_Clock(std::move(clock)), m_Started(m_Clock())
{
    // Lua keeps the address of m_Budget for every later allocation, so the sandbox must not move.
    m_State = lua_newstate(&LuaSandbox::Allocate, &m_Budget);
    if (!m_State)
        return;
    *static_cast<LuaSandbox**>(lua_getextraspace(m_State)) = this;

    const luaL_Reg libraries[] = {
        { LUA_GNAME, luaopen_base },       { LUA_TABLIBNAME, luaopen_table }, { LUA_STRLIBNAME, luaopen_string },
        { LUA_MATHLIBNAME, luaopen_math }, { LUA_UTF8LIBNAME, luaopen_utf8 },
    };
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(m_State, library.name, library.func, 1);
        lua_pop(m_State, 1);
    }
    // The base library can still reach files, compile arbitrary chunks and write to stdout.
    for (const char* name : { "dofile", "loadfile", "load", "require", "print" }) {
        lua_pushnil(m_State);
        lua_setglobal(m_State, name);
    }
    // Pattern matching can backtrack for exponential time inside one instruction, out of the
    // instruction budget's reach; data scripts have no use for it.
    lua_getglobal(m_State, LUA_STRLIBNAME);
    // Method calls such as ("x"):find go too, because the metatable of strings looks names up in
    // this same table.
    for (const char* name : { "find", "match", "gmatch", "gsub" }) {
        lua_pushnil(m_State);
        lua_setfield(m_State, -2, name);
    }
    lua_pop(m_State, 1);
    lua_sethook(m_State, &LuaSandbox::CountInstructions, LUA_MASKCOUNT, k_HookInterval);
}

LuaSandbox::~LuaSandbox()
{
    if (m_State)
        lua_close(m_State);
}

void* LuaSandbox::Allocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize)
{
    Budget& budget = *static_cast<Budget*>(userData);
    // For a new block Lua passes a type tag in oldSize, not a size, so it must not be counted.
    const std::size_t previous = block ? oldSize : 0;
    if (newSize == 0) {
        budget.Used -= previous;
        std::free(block);
        return nullptr;
    }
    // Only growth is checked: with 100 bytes left, growing a block from 200 to 350 needs 150 and
    // is refused. The old block stays valid and counted.
    if (newSize > previous && budget.Used + (newSize - previous) > budget.Limit)
        return nullptr;
    void* resized = std::realloc(block, newSize);
    if (resized)
        budget.Used = budget.Used - previous + newSize;
    return resized;
}

void LuaSandbox::CountInstructions(lua_State* state, lua_Debug*)
{
    LuaSandbox& sandbox = **static_cast<LuaSandbox**>(lua_getextraspace(state));
    // The count is never reset, so a script that catches the error with pcall meets it again at
    // the next hook.
    sandbox.m_Instructions += k_HookInterval;
    if (sandbox.m_Instructions > k_InstructionLimit)
        luaL_error(state, "the script runs too long (instruction budget exceeded)");
    if (sandbox.m_Clock() - sandbox.m_Started > k_TimeLimit)
        luaL_error(state, "the script runs too long (time budget exceeded)");
}

void LuaSandbox::SetGlobalText(const char* name, std::string_view value)
{
    lua_pushlstring(m_State, value.data(), value.size());
    lua_setglobal(m_State, name);
}

std::string LuaSandbox::Run(std::string_view chunkName, std::string_view source)
{
    StackGuard guard { m_State };
    // "=" makes Lua print the name as given, so messages read "kelvor_map.lua:12: ...".
    std::string name = "=";
    name += chunkName;
    int status = luaL_loadbufferx(m_State, source.data(), source.size(), name.c_str(), "t");
    if (status == LUA_OK)
        status = lua_pcall(m_State, 0, 0, 0);
    if (status == LUA_OK)
        return {};
    if (status == LUA_ERRMEM)
        return std::string(chunkName) + ": out of memory (the script needs more than the memory budget)";
    // The type test keeps lua_tostring from converting a number in place; error({}) and error(42)
    // both count as no text.
    const char* message = lua_type(m_State, -1) == LUA_TSTRING ? lua_tostring(m_State, -1) : nullptr;
    if (!message)
        return std::string(chunkName) + ": error object is not a text";
    // Load-time refusals (a binary chunk) carry no position; every message names its script.
    const std::string text(message);
    // A message starting with the chunk name already has its position; error("x", 0) does not and
    // gets the prefix.
    return text.rfind(chunkName, 0) == 0 ? text : std::string(chunkName) + ": " + text;
}

std::string LuaSandbox::ReadGlobal(const char* name, ScriptValue& value)
{
    StackGuard guard { m_State };
    m_Copied = 0;
    m_CopiedBytes = 0;
    // Nothing here runs under a protected call: no collection (a finalizer could change the
    // tables being walked) and no memory ceiling (a failed allocation would abort).
    lua_gc(m_State, LUA_GCSTOP);
    m_Budget.Limit = std::numeric_limits<std::size_t>::max();
    lua_pushglobaltable(m_State);
    lua_pushstring(m_State, name);
    lua_rawget(m_State, -2);
    // Copy needs an absolute index, because a negative one would shift as it pushes keys and
    // values. A missing global reads as nil and yields an empty value without an error.
    return Copy(lua_gettop(m_State), 0, value);
}

// Raw access only: a metamethod could run script code (or raise an error) outside any
// protected call. Keys are tested by type before conversion so lua_next never sees a changed key.
std::string LuaSandbox::Copy(int index, int depth, ScriptValue& value)
{
    if (++m_Copied > k_MaxCopiedValues)
        return "the database holds too many values";
    value = ScriptValue {};
    switch (lua_type(m_State, index)) {
    case LUA_TNIL:
        return {};
    case LUA_TBOOLEAN:
        value.Type = ScriptValue::EType::Boolean;
        value.Boolean = lua_toboolean(m_State, index) != 0;
        return {};
    case LUA_TNUMBER:
        if (lua_isinteger(m_State, index)) {
            value.Type = ScriptValue::EType::Integer;
            value.Integer = lua_tointeger(m_State, index);
        } else {
            value.Type = ScriptValue::EType::Number;
            value.Number = lua_tonumber(m_State, index);
        }
        return {};
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(m_State, index, &length);
        if (!CopyText(length))
            return "the database holds too much text";
        value.Type = ScriptValue::EType::Text;
        value.Text.assign(text, length);
        return {};
    }
    case LUA_TTABLE:
        break;
    default:
        return std::string("a value of type ") + lua_typename(m_State, lua_type(m_State, index)) + " cannot be data";
    }

    if (depth >= k_MaxDepth)
        return "tables nest too deep (a table may contain itself)";
    // Each open level keeps a key and a value on the stack, so deep tables outgrow the 20 slots
    // Lua guarantees.
    if (!lua_checkstack(m_State, 3))
        return "out of Lua stack space";
    value.Type = ScriptValue::EType::Table;
    // lua_next gives no fixed order, so integer keys are sorted here before the list is checked.
    std::map<std::int64_t, ScriptValue> items;
    lua_pushnil(m_State);
    while (lua_next(m_State, index) != 0) {
        ScriptValue item;
        std::string error = Copy(lua_gettop(m_State), depth + 1, item);
        if (error.empty()) {
            if (lua_type(m_State, -2) == LUA_TSTRING) {
                std::size_t length = 0;
                const char* key = lua_tolstring(m_State, -2, &length);
                if (CopyText(length))
                    value.Fields.emplace(std::string(key, length), std::move(item));
                else
                    error = "the database holds too much text";
            } else if (lua_isinteger(m_State, -2)) {
                items.emplace(lua_tointeger(m_State, -2), std::move(item));
            } else {
                error = std::string("a table key of type ") + lua_typename(m_State, lua_type(m_State, -2))
                    + " cannot be data";
            }
        }
        if (!error.empty()) {
            lua_pop(m_State, 2);
            return error;
        }
        // The key stays on the stack, as lua_next continues from it.
        lua_pop(m_State, 1);
    }
    // Keys 1, 2, 4 fail at 4, where 3 was expected; key 0 fails at once.
    std::int64_t expected = 1;
    for (auto& [key, item] : items) {
        if (key != expected)
            return "a list has a gap or a key outside 1 to n (key " + std::to_string(key) + ")";
        value.Items.push_back(std::move(item));
        ++expected;
    }
    return {};
}

bool LuaSandbox::CopyText(std::size_t length)
{
    // The sum covers keys and values of one ReadGlobal; a total exactly at the limit still passes.
    m_CopiedBytes += length;
    return m_CopiedBytes <= k_CopyLimit;
}

}
