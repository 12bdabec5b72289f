/*
 * Derives the install paths from /proc/self/exe, the link by which Linux names the running
 * program.
 */
#include "platform/device/InstallLayout.h"

#include <system_error>

namespace platform::device {

std::filesystem::path InstallLayout::ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path InstallLayout::ShareFolder(std::string_view appName)
{
    // A program at /opt/game/bin/game with the appName "game" gets /opt/game/share/game.
    return ExecutableFolder().parent_path() / "share" / appName;
}

}
