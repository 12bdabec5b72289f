// Arbitrary Lua text in a fresh sandbox, as a rules script from the writable data folder runs
// there: the chunk runs, then the database global is copied out of the state. The memory ceiling
// must bound everything the state holds, and the instruction budget must end every loop (the
// run's timeout catches one that does not); a run that ends without a result stops the program.
#include "kelvorlib/data/LuaSandbox.h"

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// The sandbox object and its error text, beside what the state itself may take.
constexpr std::size_t k_Slack = 1u << 20;

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kelvorlib::data::LuaSandbox;
    using kelvorlib::data::ScriptValue;
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    LuaSandbox sandbox;
    if (!sandbox.IsOpen())
        return 0;
    sandbox.SetGlobalText("CurrentScript", "fuzz.lua");
    const std::string error = sandbox.Run("fuzz.lua", std::string_view(reinterpret_cast<const char*>(data), size));
    const std::size_t held = __sanitizer_get_current_allocated_bytes() - before;
    if (held > LuaSandbox::k_MemoryLimit + k_Slack) {
        std::fprintf(stderr, "lua_sandbox: the state holds %zu bytes past its ceiling\n", held);
        std::abort();
    }
    if (!error.empty() && error.rfind("fuzz.lua", 0) != 0) {
        std::fprintf(stderr, "lua_sandbox: an error that does not name its script: %s\n", error.c_str());
        std::abort();
    }
    ScriptValue database;
    (void)sandbox.ReadGlobal("Database", database);
    return 0;
}
