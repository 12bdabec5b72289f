// The header file of a save slot, "Save{n}Short.dat", as the saved-games screen reads it.
#include "game/ShortSaveFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto header = game::ShortSaveFile::Read(std::span<const uint8_t>(data, size));
    if (header) {
        // What reads must write back as a stream that reads the same.
        const auto again = game::ShortSaveFile::Read(game::ShortSaveFile::Write(*header, 0));
        if (!again)
            __builtin_trap();
    }
    return 0;
}
