#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform::log {

enum class ELevel
{
    Message,
    Warning,
    Error
};

// Plain lines to stderr and, once a file is opened, to the log file of the data folder.
// Everything the system reports about itself goes through here; nothing else is shown to the user.
void Write(ELevel level, std::string_view line);

inline void Message(std::string_view line)
{
    Write(ELevel::Message, line);
}
inline void Warning(std::string_view line)
{
    Write(ELevel::Warning, line);
}
inline void Error(std::string_view line)
{
    Write(ELevel::Error, line);
}

template <typename... Args>
void Message(fmt::format_string<Args...> format, Args&&... args)
{
    Write(ELevel::Message, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args)
{
    Write(ELevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Write(ELevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Appends every later line to this file too (the data folder's log); false when it cannot be opened.
bool OpenFile(const std::filesystem::path& path);
void CloseFile();

// The data folder's log, "kelvor.log". A log grown past k_maxFileBytes is kept as "kelvor.log.old"
// and a new one begun, so the file never grows without bound across runs.
constexpr const char* k_fileName = "kelvor.log";
constexpr std::uintmax_t k_maxFileBytes = 1 << 20;
bool OpenFileIn(const std::filesystem::path& dataFolder);

// Tests observe what was logged; an empty function removes the observer.
using Observer = std::function<void(ELevel, std::string_view)>;
void SetObserver(Observer observer);

// Quiet keeps stderr free of message lines (warnings and errors still go out).
void SetQuiet(bool bQuiet);

}
