/*
 * Replaces a file as a whole: the bytes go to a temporary file, are flushed to disk, and a rename
 * then puts that file in place of the target. Readers therefore find either the old content or the
 * new, and a failure before the rename leaves the old file as it was.
 */
#include "platform/store/AtomicFile.h"

#include "platform/log/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::store {

namespace {

// One write may take only part of the data: if 60 of 100 bytes go out, the loop continues with the
// other 40. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, which stands for the current folder. Failures are
    // not reported, as the rename has already happened.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}

bool AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       const WriteOptions& options)
{
    std::filesystem::path temp = path;
    temp += k_tempSuffix;
    // O_NOFOLLOW makes the open fail if the temporary name is a symbolic link, so the file it
    // points to is not truncated.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, options.mode);
    if (fd < 0) {
        log::Warning("Cannot create {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    // A stale temporary file from an earlier crash keeps its old mode through O_TRUNC.
    bool bOk = ::fchmod(fd, options.mode) == 0 && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Closing the file may overwrite errno, so it is saved for the message.
    const int savedErrno = errno;
    // The close stands first in the condition so that it runs even when writing has failed.
    bOk = (::close(fd) == 0) && bOk;
    if (!bOk) {
        log::Warning("Cannot write {}: {}", temp.string(), std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (options.BeforeRename && !options.BeforeRename())
        return false;
    if (!Replace(temp, path)) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool AtomicFile::Replace(const std::filesystem::path& from, const std::filesystem::path& path)
{
    if (::rename(from.c_str(), path.c_str()) != 0) {
        log::Warning("Cannot replace {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view text, const WriteOptions& options)
{
    return Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

// A missing path, a folder or a read error gives nullopt, while an empty file gives an empty
// string.
std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(content).str();
}

}
