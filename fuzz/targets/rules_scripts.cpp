// The rules scripts come from the writable data folder: the loader runs arbitrary Lua text in
// its sandbox, whose memory ceiling and instruction budget must end every input in a result.
// The first input byte picks which of the six scripts the rest replaces; the others stay as
// shipped, so a mutation reaches the database builder and its checks too.
#include "kelvorlib/data/ScriptLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::filesystem::path g_Folder;

void WriteScript(const std::filesystem::path& file, const char* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_Folder = std::filesystem::temp_directory_path() / ("kelvor-fuzz-scripts-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_Folder);
    // libFuzzer ends the program by exit(): the scratch folder goes with it.
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(g_Folder, error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kelvorlib::data::ScriptLoader;
    if (size == 0)
        return 0;
    const std::filesystem::path shipped = KELVOR_SOURCE_DIR "/kelvorlib/scripts";
    const std::size_t replaced = data[0] % ScriptLoader::k_ScriptNames.size();
    for (std::size_t i = 0; i < ScriptLoader::k_ScriptNames.size(); ++i) {
        const std::filesystem::path file = g_Folder / ScriptLoader::k_ScriptNames[i];
        if (i == replaced)
            WriteScript(file, reinterpret_cast<const char*>(data) + 1, size - 1);
        else
            std::filesystem::copy_file(shipped / ScriptLoader::k_ScriptNames[i], file,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    const ScriptLoader::Result result = ScriptLoader::Load(g_Folder);
    if (!result.Ok() && result.Error.empty())
        __builtin_trap();
    return 0;
}
