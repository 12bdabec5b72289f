#pragma once

#include "engine/abi/KelvorLibAbi.h"

#include <string_view>

namespace engine {

// The library's optional diagnostics channel. Nothing in the app calls Initialize, so the library
// must work without a debug callback.
class KelvorDebug
{
public:
    static constexpr std::string_view DLL_NAME = "KelvorLib";

    using DebugDelegate = KelvorDebugFunc;

    static void SetDebugFunction(DebugDelegate pDebugFunc);
    // Registers a handler that drops every line.
    static void Initialize();
};

}
