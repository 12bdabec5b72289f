/*
 * Turns a folder of Lua scripts into a checked, read-only rules database. Load reads and runs the
 * scripts in k_ScriptNames order inside one sandbox, copies the global Database out as a
 * ScriptValue tree, then passes it through DatabaseBuilder and RulesValidator. The first failing
 * step ends the load with a null database and a message.
 */
#include "kelvorlib/data/ScriptLoader.h"

#include "kelvorlib/data/DatabaseBuilder.h"
#include "kelvorlib/data/LuaSandbox.h"
#include "kelvorlib/data/RulesValidator.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace kelvorlib::data {

namespace {

// Far above the real scripts; a larger file is not a rules script.
constexpr std::uintmax_t k_MaxScriptBytes = 4u * 1024u * 1024u;

// On failure error receives only a phrase; Load puts the script name before it and the folder
// after it.
std::optional<std::string> ReadScript(const std::filesystem::path& path, std::string& error)
{
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "is missing";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    // When file_size fails it returns the largest possible value, so code, not size, has to decide
    // the wording.
    if (code || size > k_MaxScriptBytes) {
        error = code ? "cannot be read" : "is too large to be a rules script";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text;
}

}

ScriptLoader::Result ScriptLoader::Load(const std::filesystem::path& folder)
{
    LuaSandbox sandbox;
    if (!sandbox.IsOpen())
        return { nullptr, "the Lua state cannot be created" };
    for (const char* name : k_ScriptNames) {
        std::string error;
        const std::optional<std::string> source = ReadScript(folder / name, error);
        if (!source)
            return { nullptr, std::string(name) + ": " + error + " (in " + folder.string() + ")" };
        // Set before each run, so CurrentScript names the script being executed.
        sandbox.SetGlobalText("CurrentScript", name);
        error = sandbox.Run(name, *source);
        if (!error.empty())
            return { nullptr, error };
    }

    ScriptValue tree;
    if (std::string error = sandbox.ReadGlobal("Database", tree); !error.empty())
        return { nullptr, std::string("load_database.lua: Database: ") + error };
    auto database = std::make_shared<RulesDatabase>();
    if (std::string error = DatabaseBuilder::Build(tree, *database); !error.empty())
        return { nullptr, error };
    if (std::string error = RulesValidator::Validate(*database); !error.empty())
        return { nullptr, error };
    return { std::move(database), {} };
}

}
