// The base64 text that carries packed records inside protocol messages.
#include "protocol/Base64.h"

#include <cstddef>
#include <cstdint>

// Decodes the input as base64 text and, if that succeeds, checks the size predicted from the text
// and a second trip through the encoder; text that does not decode passes unchecked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto bytes = protocol::Base64Decode(text);
    if (bytes) {
        if (protocol::Base64DecodedSize(text) != bytes->size())
            __builtin_trap();
        const auto again = protocol::Base64Decode(protocol::Base64Encode(*bytes));
        if (!again || *again != *bytes)
            __builtin_trap();
    }
    return 0;
}
