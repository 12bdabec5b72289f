#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/AtomicFile.h"

namespace platform::store {

// The app's writable data folder and the file operations the system does in it. Every path
// is relative to the folder; one that is absolute or climbs out of it is refused and logged, so
// a name that came from outside can never reach another file of the user.
class DataFolder
{
public:
    // The folder is the override when one is given (--data-dir), else $XDG_DATA_HOME/<app>,
    // else ~/.local/share/<app>. It is created when missing; Root() is empty when that fails.
    static DataFolder Open(std::string_view appName,
                           const std::optional<std::filesystem::path>& overrideRoot = std::nullopt);
    explicit DataFolder(std::filesystem::path root);

    static std::filesystem::path DefaultRoot(std::string_view appName);

    const std::filesystem::path& Root() const { return m_Root; }
    bool IsValid() const { return !m_Root.empty(); }

    // The full path of a relative one, or empty when it is refused.
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

    bool Exists(std::string_view relative) const;
    std::optional<std::string> ReadWhole(std::string_view relative) const;
    bool WriteWhole(std::string_view relative, std::string_view bytes,
                    const AtomicFile::WriteOptions& options = {}) const;
    // A stream for writing a file piece by piece (truncated first); empty when refused or failed.
    std::optional<std::ofstream> OpenWriteStream(std::string_view relative) const;
    bool Delete(std::string_view relative) const;
    bool CreateFolders(std::string_view relative) const;

private:
    std::optional<std::filesystem::path> ResolveOrWarn(std::string_view relative) const;

    std::filesystem::path m_Root;
};

}
