#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <type_traits>

namespace server {

// The body of a reply that carries only its code, from any of the reply code enumerations.
template <typename E>
requires std::is_enum_v<E> nlohmann::json CodeReply(E code)
{
    return { { "code", static_cast<int32_t>(code) } };
}

}
