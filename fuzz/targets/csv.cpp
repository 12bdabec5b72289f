// The localization tables and the layout data files: comma-separated UTF-8 text.
#include "platform/localization/CsvReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::localization::CsvReader reader(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t lines = 0;
    while (reader.ParseNextEntry()) {
        // Every line takes at least one byte, so the reader cannot loop without end.
        if (++lines > size)
            __builtin_trap();
    }
    return 0;
}
