// What a client sends the server: frames, then the schema check of every body for its direction.
#include "fuzz/FrameInput.h"
#include "protocol/MessageSchema.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FeedFrames(data, size, [](const nlohmann::json& body) {
        (void)protocol::MessageSchema::Instance().Validate(body, protocol::EDirection::ToServer);
    });
    return 0;
}
