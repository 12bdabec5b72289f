#pragma once

#include "engine/records/GameParameters.h"
#include "protocol/RecordText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvorlib::net {

// The pieces of messages that several areas of the online client read or write the same way.

// A reply's result code; 0 is success.
inline int32_t ReplyCode(const nlohmann::json& reply)
{
    return reply.value("code", 0);
}

// A reply's field of packed records; empty when the reply has none.
template <typename T>
std::vector<T> ReplyRecords(const nlohmann::json& reply, const char* field)
{
    const auto it = reply.find(field);
    if (it == reply.end())
        return {};
    return protocol::DecodeRecords<T>(it->get<std::string>());
}

// Whether id can name a user, a game or a request on the server, which counts them as positive
// 32-bit integers: anything else would make the server drop the connection.
inline bool IsServerId(uint32_t id)
{
    return id != 0 && id <= static_cast<uint32_t>(INT32_MAX);
}

// The game settings of a create or match request; nothing when a value is outside what the
// server accepts, since an out-of-range field would make the server drop the connection.
std::optional<nlohmann::json> GameSettings(uint32_t seconds, const engine::records::GameParameters& parameters);

}
