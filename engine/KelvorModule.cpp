/*
 * Finds the addresses of the library's entry points and remembers them in one process-wide
 * instance. The first lookup loads the shared library, and a failed load is not tried again until
 * another source is chosen. Choosing a module or a table first resets everything, so each entry
 * binds anew on its next call. Addresses obtained before such a change must not be used
 * afterwards, because the old library may have been unloaded.
 */
#include "engine/KelvorModule.h"

#include "platform/log/Log.h"

#include <dlfcn.h>

#include <system_error>

namespace engine {

// Derives the path from the running executable and not from the working directory, so it does not
// matter where the app was started.
std::filesystem::path KelvorModule::DefaultPath()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // The empty path is not absolute, so Lookup later reports it as a load failure without calling
    // dlopen.
    if (error)
        return {};
    // For an executable /opt/app/bin/game this gives /opt/app/bin/../lib/libKelvorLib.so. The dots
    // stay in the path, and the system resolves them when it opens the file.
    return executable.parent_path() / ".." / "lib" / "libKelvorLib.so";
}

// The instance is built on first use, so static initialisation order does not matter to code that
// binds early.
KelvorModule& KelvorModule::Instance()
{
    static KelvorModule s_Module;
    return s_Module;
}

// Only records the path. The file is opened at the next lookup, so a wrong path shows up there and
// not here.
void KelvorModule::UseModule(const std::filesystem::path& path)
{
    KelvorModule& module = Instance();
    // The reset must come before the new source is set: it closes the old library and also clears
    // m_Table, which would otherwise take precedence over the path.
    module.Reset();
    module.m_Path = path;
}

// Keeps the address of the table, not a copy. Bind copies each member when that entry is first
// called, so a later change to a member that is already bound has no effect until the next reset.
// The module path is left as it was.
void KelvorModule::UseEntryPoints(const KelvorLibEntryPoints& table)
{
    KelvorModule& module = Instance();
    module.Reset();
    module.m_Table = &table;
}

// Does what Bind does for an entry that has no member in the table. With a table installed the
// lookup is skipped and the result is null, so the library file is not loaded just for
// diagnostics.
KelvorModule::SetDebugFunctionFn KelvorModule::BindSetDebugFunction()
{
    KelvorModule& module = Instance();
    const auto index = static_cast<std::size_t>(EEntryPoint::SetDebugFunction);
    if (!module.m_bBound[index]) {
        // Set before the lookup, so a missing function is looked up and reported once and later
        // calls return the stored null at once.
        module.m_bBound[index] = true;
        if (module.m_Table == nullptr)
            module.m_SetDebugFunction = reinterpret_cast<SetDebugFunctionFn>(module.Lookup("SetDebugFunction"));
        if (module.m_SetDebugFunction == nullptr)
            module.ReportMissing("SetDebugFunction");
    }
    return module.m_SetDebugFunction;
}

// Returns to the unbound state but keeps m_Path. Everything derived from the old source has to go
// together, since dlclose may unmap the code the stored addresses point to.
void KelvorModule::Reset()
{
    if (m_Handle != nullptr)
        dlclose(m_Handle);
    m_Handle = nullptr;
    m_bLoadAttempted = false;
    m_Table = nullptr;
    m_Entries = {};
    m_SetDebugFunction = nullptr;
    // Clearing the flags is what makes the entries bind again; without it the cleared addresses
    // would be returned as missing entry points.
    m_bBound = {};
}

// Loads the library on the first call and then resolves names in it. Null means that either the
// load failed or the library does not export the name.
void* KelvorModule::Lookup(const char* name)
{
    if (!m_bLoadAttempted) {
        // Set before the attempt, so after a failure further lookups neither retry nor log the
        // load error again.
        m_bLoadAttempted = true;
        // An absolute path, so dlopen never searches; RTLD_LOCAL keeps the library's symbols its own.
        if (m_Path.is_absolute())
            m_Handle = dlopen(m_Path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_Handle == nullptr) {
            // dlerror describes the most recent dl call, so it is asked only when dlopen was
            // really tried; a path that is not absolute gets its own text. The result can be null,
            // which the log call replaces.
            const char* reason = m_Path.is_absolute() ? dlerror() : "no absolute path";
            platform::log::Error("Error! -- KelvorLib: cannot load \"{}\": {}", m_Path.string(),
                                 reason != nullptr ? reason : "unknown error");
        }
    }
    return m_Handle != nullptr ? dlsym(m_Handle, name) : nullptr;
}

// A missing module was reported once when loading failed; each entry it lacks is not reported again.
void KelvorModule::ReportMissing(const char* name) const
{
    // Both are null only after a failed load. With a table installed a null member is still
    // reported, although no library handle exists.
    if (m_Table == nullptr && m_Handle == nullptr)
        return;
    platform::log::Error("Error! -- KelvorLib.{}(): ENTRY POINT NOT FOUND", name);
}

}
