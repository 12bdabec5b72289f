/*
 * The constructor quiets the log and installs an observer that stores lines in a vector for the
 * query methods to read; the destructor undoes both.
 */
#pragma once

#include "platform/log/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::test {

// Collects what is logged while it lives, for tests that assert a warning was (or was not) given.
class LogCapture
{
public:
    LogCapture()
    {
        log::SetQuiet(true);
        // The line arrives as a view, so it is copied into a string that stays valid after the
        // call.
        log::SetObserver(
            [this](log::ELevel level, std::string_view line) { m_Lines.emplace_back(level, std::string(line)); });
    }
    ~LogCapture()
    {
        // The observer holds this, so it has to go before m_Lines is destroyed.
        log::SetObserver({});
        log::SetQuiet(false);
    }
    // The observer would keep writing to the first object, not to a copy.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(log::ELevel level) const
    {
        int count = 0;
        for (const auto& [lineLevel, line] : m_Lines)
            count += lineLevel == level ? 1 : 0;
        return count;
    }
    bool Contains(std::string_view text) const
    {
        for (const auto& [level, line] : m_Lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    const std::vector<std::pair<log::ELevel, std::string>>& Lines() const { return m_Lines; }
    void Clear() { m_Lines.clear(); }

private:
    std::vector<std::pair<log::ELevel, std::string>> m_Lines;
};

}
