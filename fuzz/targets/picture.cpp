// A picture file's bytes as the asset manager hands them to the decoder.
#include "platform/assets/PictureDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bitmap = platform::assets::PictureDecoder::Decode(std::span<const uint8_t>(data, size), "fuzz");
    (void)bitmap;
    return 0;
}
