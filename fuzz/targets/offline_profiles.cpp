// The offline profiles file "OfflineProfiles.dat": the header stream and the list stream.
#include "game/OfflineProfilesFile.h"

#include <cstddef>
#include <cstdint>

// Reads the input as a profiles file and, when it yields both a header and a list, writes the two
// out and checks that the list reads back equal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using game::OfflineProfilesFile;
    const OfflineProfilesFile::Contents contents = OfflineProfilesFile::Read(std::span<const uint8_t>(data, size));
    if (contents.header && contents.profiles) {
        // Write needs both streams, so a half-read file skips this.
        const auto again = OfflineProfilesFile::Read(OfflineProfilesFile::Write(*contents.header, *contents.profiles));
        if (!again.profiles || *again.profiles != *contents.profiles)
            __builtin_trap();
    }
    return 0;
}
