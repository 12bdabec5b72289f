#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>

namespace platform::log {

namespace {

struct LogState
{
    std::mutex mutex;
    std::FILE* file { nullptr };
    Observer observer;
    bool bQuiet { false };
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* Prefix(ELevel level)
{
    switch (level) {
    case ELevel::Message:
        return "";
    case ELevel::Warning:
        return "Warning: ";
    case ELevel::Error:
        return "Error: ";
    }
    return "";
}

}

void Write(ELevel level, std::string_view line)
{
    LogState& state = State();
    Observer observer;
    {
        // The library's worker threads may log too; lines must not interleave.
        std::lock_guard lock(state.mutex);
        if (!state.bQuiet || level != ELevel::Message)
            fmt::print(stderr, "{}{}\n", Prefix(level), line);
        if (state.file) {
            fmt::print(state.file, "{}{}\n", Prefix(level), line);
            std::fflush(state.file);
        }
        observer = state.observer;
    }
    if (observer)
        observer(level, line);
}

bool OpenFile(const std::filesystem::path& path)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file)
        std::fclose(state.file);
    state.file = std::fopen(path.c_str(), "a");
    return state.file != nullptr;
}

bool OpenFileIn(const std::filesystem::path& dataFolder)
{
    const std::filesystem::path path = dataFolder / k_fileName;
    std::error_code error;
    if (std::filesystem::file_size(path, error) > k_maxFileBytes && !error) {
        std::filesystem::path old = path;
        old += ".old";
        std::filesystem::rename(path, old, error);
    }
    return OpenFile(path);
}

void CloseFile()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file)
        std::fclose(state.file);
    state.file = nullptr;
}

void SetObserver(Observer observer)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.observer = std::move(observer);
}

void SetQuiet(bool bQuiet)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.bQuiet = bQuiet;
}

}
