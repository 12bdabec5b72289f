#pragma once

#include "kelvorlib/data/RulesDatabase.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

namespace kelvorlib::data {

// Builds the rules database from the six rules scripts of a folder. The scripts come from the
// app's writable data folder, so they are treated as outside input: each runs in a fresh Lua
// state without io, os, package or debug, under an instruction and memory budget, and the
// result is read with type checks and validated whole. A failure names the script and the fault;
// the library then refuses to start games rather than guess.
class ScriptLoader
{
public:
    // Run order: the loader helpers first, the scenario set-ups last.
    static constexpr std::array<const char*, 6> k_ScriptNames { "load_database.lua", "kelvor_cards.lua",
                                                                "kelvor_map.lua",    "kelvor_promos.lua",
                                                                "kelvor_ostrel.lua", "kelvor_load.lua" };

    struct Result
    {
        std::shared_ptr<const RulesDatabase> Database; // null on failure
        std::string Error; // "<file>: <what is wrong>" on failure

        bool Ok() const { return Database != nullptr; }
    };

    static Result Load(const std::filesystem::path& folder);
};

}
