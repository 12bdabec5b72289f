/*
 * Passes a diagnostics callback on to the rules library if the library offers an entry point for
 * it, and otherwise does nothing.
 */
#include "engine/KelvorDebug.h"

#include "engine/KelvorModule.h"

namespace engine {

void KelvorDebug::SetDebugFunction(DebugDelegate pDebugFunc)
{
    // The entry is null when the library cannot be loaded, when it does not export the function,
    // or when an in-process table is installed; the callback is then dropped.
    if (const auto entry = KelvorModule::BindSetDebugFunction(); entry != nullptr)
        entry(pDebugFunc);
}

void KelvorDebug::Initialize()
{
    // The lambda captures nothing, so it converts to the plain function pointer the library
    // expects and stays valid for the life of the program.
    SetDebugFunction([](const char*) {});
}

}
