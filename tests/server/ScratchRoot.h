#pragma once

#include <filesystem>
#include <system_error>

namespace server::test {

// Where a test keeps the files of a server that syncs its log to the disk: memory-backed storage
// where the machine has some. The real server holds each reply until that sync is done, and on a
// busy disk the syncs, not the server, would set how long a test takes; a server process killed
// outright loses nothing kept there either.
inline std::filesystem::path ScratchRoot()
{
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}
