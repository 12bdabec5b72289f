// A world blob as a save file hands it back to ResumeGame: the container, then the whole payload
// and the structural check of the state behind it, in every version this build still reads.
#include "fuzz/FuzzRules.h"
#include "kelvorlib/api/GameSession.h"
#include "kelvorlib/api/WorldBlob.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Rules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kelvorlib::api::WorldBlob;
    const std::span<const std::byte> blob(reinterpret_cast<const std::byte*>(data), size);
    for (int32_t version = WorldBlob::k_OldestVersion; version <= WorldBlob::k_Version; ++version) {
        std::string error;
        const auto session = kelvorlib::api::GameSession::Resume(fuzz::Rules(), blob, version, error);
        if (session) {
            // A game that resumed must save again as a blob that resumes.
            const std::vector<std::byte> again = session->SaveBlob();
            if (!kelvorlib::api::GameSession::Resume(fuzz::Rules(), again, WorldBlob::k_Version, error))
                __builtin_trap();
        }
    }
    return 0;
}
