#pragma once

#include "protocol/FrameCodec.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace fuzz {

// Feeds a byte stream to a frame decoder the way a socket would: the first input byte sets the
// size of the pieces (1 to 256), so a frame also arrives split across reads. Each whole body
// goes to take.
inline void FeedFrames(const uint8_t* data, std::size_t size, const std::function<void(const nlohmann::json&)>& take)
{
    if (size == 0)
        return;
    const std::size_t piece = static_cast<std::size_t>(data[0]) + 1;
    const std::span<const std::byte> stream(reinterpret_cast<const std::byte*>(data) + 1, size - 1);
    protocol::FrameCodec codec;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        codec.Feed(stream.subspan(at, std::min(piece, stream.size() - at)));
        while (const auto body = codec.Next())
            take(*body);
        if (codec.Error() != protocol::EFrameError::None)
            return;
    }
}

}
