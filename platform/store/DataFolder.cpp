/*
 * Maps relative names onto a root folder and does file operations there. Open picks the root,
 * creates it and hands it to the constructor, which stores it in canonical form; an empty root
 * marks an unusable folder. The file operations first go through ResolveOrWarn, which relies on
 * ConfinedPath for the check, and they report refusal and failure alike as false or an empty
 * result.
 */
#include "platform/store/DataFolder.h"

#include "platform/log/Log.h"
#include "platform/store/ConfinedPath.h"

#include <cstdlib>
#include <system_error>

namespace platform::store {

namespace {

// Unset, empty and relative values all give an empty result, so DefaultRoot moves on to its next
// choice.
std::optional<std::filesystem::path> AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    // A relative value is invalid by the XDG rules and must be ignored.
    std::filesystem::path path(value);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

}

DataFolder::DataFolder(std::filesystem::path root)
{
    // Canonical, so that resolved paths compare equal to it.
    std::error_code error;
    if (!root.empty())
        m_Root = std::filesystem::weakly_canonical(std::filesystem::absolute(root, error), error);
    if (error)
        m_Root.clear();
}

std::filesystem::path DataFolder::DefaultRoot(std::string_view appName)
{
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME"))
        return *xdg / appName;
    if (auto home = AbsoluteEnv("HOME"))
        return *home / ".local" / "share" / appName;
    return {};
}

DataFolder DataFolder::Open(std::string_view appName, const std::optional<std::filesystem::path>& overrideRoot)
{
    std::filesystem::path root = overrideRoot ? *overrideRoot : DefaultRoot(appName);
    if (root.empty()) {
        log::Error("No data folder: neither XDG_DATA_HOME nor HOME is set");
        return DataFolder({});
    }
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error || !std::filesystem::is_directory(root, error)) {
        log::Error("Cannot create the data folder {}: {}", root.string(), error.message());
        return DataFolder({});
    }
    return DataFolder(root);
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view relative) const
{
    // An empty root must stop here, as ConfinedPath would otherwise join onto a root that names no
    // folder.
    if (!IsValid())
        return std::nullopt;
    return ConfinedPath::Resolve(m_Root, relative);
}

// Resolve itself stays silent; the file operations call this instead so that a refusal shows in
// the log.
std::optional<std::filesystem::path> DataFolder::ResolveOrWarn(std::string_view relative) const
{
    auto path = Resolve(relative);
    if (!path)
        log::Warning("Refused a path outside the data folder: \"{}\"", relative);
    return path;
}

bool DataFolder::Exists(std::string_view relative) const
{
    auto path = ResolveOrWarn(relative);
    std::error_code error;
    return path && std::filesystem::exists(*path, error);
}

std::optional<std::string> DataFolder::ReadWhole(std::string_view relative) const
{
    auto path = ResolveOrWarn(relative);
    return path ? AtomicFile::Read(*path) : std::nullopt;
}

bool DataFolder::WriteWhole(std::string_view relative, std::string_view bytes,
                            const AtomicFile::WriteOptions& options) const
{
    auto path = ResolveOrWarn(relative);
    return path && AtomicFile::Write(*path, bytes, options);
}

std::optional<std::ofstream> DataFolder::OpenWriteStream(std::string_view relative) const
{
    auto path = ResolveOrWarn(relative);
    if (!path)
        return std::nullopt;
    // This writes straight to the target, without the temporary file that WriteWhole goes through,
    // so a reader can see a half-written file.
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    if (!out) {
        log::Warning("Cannot open {} for writing", path->string());
        return std::nullopt;
    }
    return out;
}

// The remove call takes a file or an empty folder. A name that does not exist gives false, and a
// folder with content stays.
bool DataFolder::Delete(std::string_view relative) const
{
    auto path = ResolveOrWarn(relative);
    std::error_code error;
    // Deleting the data folder itself ("." resolves to it) is never what a caller means.
    return path && *path != m_Root && std::filesystem::remove(*path, error);
}

bool DataFolder::CreateFolders(std::string_view relative) const
{
    auto path = ResolveOrWarn(relative);
    if (!path)
        return false;
    std::error_code error;
    std::filesystem::create_directories(*path, error);
    // create_directories returns false when the folder already exists, so success is judged by the
    // error and by what is now on disk.
    return !error && std::filesystem::is_directory(*path, error);
}

}
