#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>

namespace platform::store {

// Whole-file reads and crash-safe whole-file writes. A write goes to "<name>.tmp" beside the
// target, is flushed and synced, then renamed over the target, so a reader sees either the old
// file or the new one, never a torn one.
class AtomicFile
{
public:
    static constexpr const char* k_tempSuffix = ".tmp";

    struct WriteOptions
    {
        mode_t mode { 0644 };
        // Fault injection: called after the temporary file is complete, before the rename.
        // Returning false stops there, as a crash would, leaving the temporary file behind.
        std::function<bool()> BeforeRename;
    };

    static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      const WriteOptions& options);
    static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
    {
        return Write(path, bytes, WriteOptions());
    }
    static bool Write(const std::filesystem::path& path, std::string_view text, const WriteOptions& options);
    static bool Write(const std::filesystem::path& path, std::string_view text)
    {
        return Write(path, text, WriteOptions());
    }

    // Renames a complete file over path and makes the new folder entry durable.
    static bool Replace(const std::filesystem::path& from, const std::filesystem::path& path);

    // A file that cannot be read counts as absent.
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

}
