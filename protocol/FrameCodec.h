#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace protocol {

enum class EFrameError
{
    None,
    // The announced length is above k_MaxBodyBytes.
    Oversize,
    // The announced length is 0; no body can be that short.
    Empty,
    // The body is not UTF-8 JSON, or its top level is not an object.
    Malformed,
};

// A frame is a 32-bit big-endian body length followed by that many bytes of UTF-8 JSON whose top
// level is an object. The decoder takes bytes as they arrive, in any split, and hands out whole
// bodies; after the first error it stays failed, since the stream can no longer be resynchronised
// and the connection must close. The length cap is checked before any body byte is buffered, so a
// peer cannot make us hold more than one frame.
class FrameCodec
{
public:
    static constexpr std::size_t k_HeaderBytes = 4;
    static constexpr std::size_t k_MaxBodyBytes = 64 * 1024;

    // The whole frame; empty when the body would exceed k_MaxBodyBytes.
    static std::optional<std::string> Encode(const nlohmann::json& body);

    void Feed(std::span<const std::byte> bytes);
    void Feed(std::string_view bytes);
    // The next whole body, or nothing when more bytes are needed or the stream failed.
    std::optional<nlohmann::json> Next();
    EFrameError Error() const { return m_Error; }
    // Bytes of a frame begun but not yet whole.
    std::size_t PartialBytes() const { return m_Buffer.size(); }

private:
    void Parse();

    std::vector<std::byte> m_Buffer;
    std::deque<nlohmann::json> m_Ready;
    EFrameError m_Error { EFrameError::None };
};

}
