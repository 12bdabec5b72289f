// What the server sends the library's online client: frames, the schema check, and the seat views
// of resume replies and game updates taken into an online game (its mirror, events and options).
#include "fuzz/FrameInput.h"
#include "fuzz/FuzzRules.h"
#include "kelvorlib/api/OnlineGameSession.h"
#include "protocol/MessageSchema.h"
#include "protocol/MessageTypes.h"
#include "protocol/SeatViewMessage.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Rules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kelvorlib::api::OnlineGameSession;
    const OnlineGameSession::Transport transport { .m_SendMove = [](uint32_t, int32_t, uint32_t) { return true; },
                                                   .m_Await = [](const std::function<bool()>&) {} };
    OnlineGameSession session(fuzz::Rules(), 1, 1, transport);
    std::vector<std::byte> buffer(16384);
    fuzz::FeedFrames(data, size, [&](const nlohmann::json& body) {
        if (protocol::MessageSchema::Instance().Validate(body, protocol::EDirection::ToClient))
            return;
        const std::string type = body.at("type").get<std::string>();
        const bool whole = type == protocol::MessageSchema::ReplyType(protocol::msg::k_ResumeGame);
        if (!whole && type != protocol::msg::k_GameUpdate)
            return;
        // A refused resume carries only its code, as the monitor reads it.
        if (whole && body.value("code", 0) != 0)
            return;
        session.Receive(protocol::SeatViewMessage::FromJson(body), whole, OnlineGameSession::Clock::time_point {});
        session.Update(buffer, {});
    });
    return 0;
}
