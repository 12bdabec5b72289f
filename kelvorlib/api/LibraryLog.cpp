/*
 * Prefixes each diagnostic with "KelvorLib: ", writes it to the platform log and passes the same
 * text through Forward to the host's callback, if one is set.
 */
#include "kelvorlib/api/LibraryLog.h"

#include "platform/log/Log.h"

#include <string>

namespace kelvorlib::api {

namespace {

KelvorDebugFunc s_DebugFunction { nullptr };

void Forward(std::string_view line)
{
    if (s_DebugFunction != nullptr) {
        // A string_view need not end in a null character, which a C string callback relies on.
        const std::string copy(line);
        s_DebugFunction(copy.c_str());
    }
}

}

void LibraryLog::SetDebugFunction(KelvorDebugFunc function)
{
    s_DebugFunction = function;
}

void LibraryLog::Error(std::string_view line)
{
    const std::string text = fmt::format("KelvorLib: {}", line);
    platform::log::Error(text);
    Forward(text);
}

void LibraryLog::Warning(std::string_view line)
{
    const std::string text = fmt::format("KelvorLib: {}", line);
    platform::log::Warning(text);
    Forward(text);
}

}
