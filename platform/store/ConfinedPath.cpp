/*
 * Turns a relative path given as text into a full path that stays under a root. IsSafeRelative
 * judges the text alone; Resolve runs it first, then canonicalises the root and the joined path on
 * disk and accepts only a result that begins with the whole root.
 */
#include "platform/store/ConfinedPath.h"

#include <algorithm>
#include <system_error>

namespace platform::store {

bool ConfinedPath::IsSafeRelative(std::string_view relative)
{
    if (relative.empty() || relative.find('\0') != std::string_view::npos)
        return false;
    const std::filesystem::path path(relative);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    for (const std::filesystem::path& part : path) {
        if (part == "..")
            return false;
    }
    return true;
}

std::optional<std::filesystem::path> ConfinedPath::Resolve(const std::filesystem::path& root, std::string_view relative)
{
    if (!IsSafeRelative(relative))
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error)
        return std::nullopt;
    const std::filesystem::path joined
        = std::filesystem::weakly_canonical(base / std::filesystem::path(relative), error);
    if (error)
        return std::nullopt;
    // weakly_canonical follows links that exist, so a link pointing outside shows up here.
    auto [baseEnd, joinedIt] = std::mismatch(base.begin(), base.end(), joined.begin(), joined.end());
    // The comparison goes by path component, not by character: with base /data/app, /data/app2/x
    // differs at the last base component and is refused. The base itself passes, as for ".".
    if (baseEnd != base.end())
        return std::nullopt;
    return joined;
}

}
