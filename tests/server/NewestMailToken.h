#pragma once

#include "protocol/MessageTypes.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace server::test {

// The token of the newest mail in an outbox folder that links to page ("" when there is none).
inline std::string NewestMailToken(const std::filesystem::path& outbox, const std::string& page)
{
    std::filesystem::path newest;
    for (const auto& entry : std::filesystem::directory_iterator(outbox))
        if (newest.empty() || entry.path().filename() > newest.filename())
            newest = entry.path();
    std::ifstream in(newest);
    const std::string mail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string marker = page + "?token=";
    const std::size_t at = mail.find(marker);
    return at == std::string::npos ? std::string() : mail.substr(at + marker.size(), protocol::k_SessionTokenChars);
}

}
