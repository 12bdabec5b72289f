#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::store {

// Joins a relative path from outside (a save name, an asset path) onto a root folder, refusing
// anything that could leave it: absolute paths, ".." components, and symbolic links inside the
// root that point out of it. A refused path is an empty result, never an exception.
class ConfinedPath
{
public:
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view relative);

    // The lexical half of the check, for callers that have no root on disk yet.
    static bool IsSafeRelative(std::string_view relative);
};

}
