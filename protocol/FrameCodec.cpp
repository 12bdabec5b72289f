/*
 * Wraps JSON objects in length-prefixed frames and cuts an incoming byte stream back into bodies.
 * Fed bytes gather in m_Buffer, Parse moves each whole body to m_Ready, and Next hands them out in
 * arrival order. An error ends parsing for good, but bodies queued before it can still be taken.
 */
#include "protocol/FrameCodec.h"

#include <algorithm>

namespace protocol {

std::optional<std::string> FrameCodec::Encode(const nlohmann::json& body)
{
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw.
    const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.empty() || text.size() > k_MaxBodyBytes)
        return std::nullopt;
    const auto length = static_cast<uint32_t>(text.size());
    std::string frame;
    frame.reserve(k_HeaderBytes + text.size());
    // Highest byte first: a length of 258 is sent as 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back(static_cast<char>((length >> shift) & 0xFF));
    frame += text;
    return frame;
}

void FrameCodec::Feed(std::string_view bytes)
{
    Feed(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

void FrameCodec::Feed(std::span<const std::byte> bytes)
{
    if (m_Error != EFrameError::None)
        return;
    m_Buffer.insert(m_Buffer.end(), bytes.begin(), bytes.end());
    Parse();
}

void FrameCodec::Parse()
{
    // Start of the first unconsumed frame; the consumed bytes are erased once, after the loop.
    std::size_t at = 0;
    while (m_Error == EFrameError::None && m_Buffer.size() - at >= k_HeaderBytes) {
        uint32_t length = 0;
        for (std::size_t i = 0; i < k_HeaderBytes; ++i)
            length = (length << 8) | std::to_integer<uint32_t>(m_Buffer[at + i]);
        if (length == 0 || length > k_MaxBodyBytes) {
            m_Error = length == 0 ? EFrameError::Empty : EFrameError::Oversize;
            break;
        }
        // The header stays buffered too and is read again on the next Feed.
        if (m_Buffer.size() - at - k_HeaderBytes < length)
            break;
        const auto* begin = reinterpret_cast<const char*>(m_Buffer.data() + at + k_HeaderBytes);
        // With exceptions off, a syntax error comes back as a discarded value.
        nlohmann::json body = nlohmann::json::parse(begin, begin + length, nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            m_Error = EFrameError::Malformed;
            break;
        }
        m_Ready.push_back(std::move(body));
        at += k_HeaderBytes + length;
    }
    if (m_Error != EFrameError::None)
        m_Buffer.clear();
    else
        m_Buffer.erase(m_Buffer.begin(), m_Buffer.begin() + static_cast<std::ptrdiff_t>(at));
}

std::optional<nlohmann::json> FrameCodec::Next()
{
    if (m_Ready.empty())
        return std::nullopt;
    nlohmann::json body = std::move(m_Ready.front());
    m_Ready.pop_front();
    return body;
}

}
