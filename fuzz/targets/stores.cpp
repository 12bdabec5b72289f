// The preference and credential stores' JSON files, as the app reads them at start. The first
// input byte picks the store; the rest is the file.
#include "platform/store/CredentialStore.h"
#include "platform/store/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::filesystem::path g_File;

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_File = std::filesystem::temp_directory_path() / ("kelvor-fuzz-store-" + std::to_string(getpid()) + ".json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    {
        std::ofstream out(g_File, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    }
    if (data[0] % 2 == 0) {
        const platform::store::PreferenceStore store(g_File);
        (void)store.GetInt("k");
        (void)store.GetFloat("k");
        (void)store.GetString("k");
    } else {
        const platform::store::CredentialStore store(g_File);
        (void)store.Get("k");
    }
    return 0;
}
