#pragma once

#include "engine/abi/KelvorLibAbi.h"

#include <array>
#include <filesystem>

namespace engine {

// Indices of the entry points, in the order of the entry point list.
enum class EEntryPoint : std::size_t
{
#define KELVOR_ENTRY_POINT_INDEX(Result, Name, Parameters, Arguments) Name,
    KELVOR_LIB_ENTRY_POINTS(KELVOR_ENTRY_POINT_INDEX)
#undef KELVOR_ENTRY_POINT_INDEX
    SetDebugFunction,
    Count
};

// Binds the entry points that KelvorLib and KelvorDebug forward to. By default they come from
// libKelvorLib.so in the app's own library folder, loaded on first use and looked up by name on each
// entry's first call; a test installs an in-process table instead. A missing module or entry point
// is logged once and then binds as null, which the callers turn into a zero result.
class KelvorModule
{
public:
    // <directory of the running executable>/../lib/libKelvorLib.so; never a search path, so no other
    // file of that name can be picked up.
    static std::filesystem::path DefaultPath();

    // Both drop every binding made so far. The table must outlive its use.
    static void UseModule(const std::filesystem::path& path);
    static void UseEntryPoints(const KelvorLibEntryPoints& table);

    template <typename Fn>
    static Fn Bind(Fn KelvorLibEntryPoints::*member, EEntryPoint entry, const char* name)
    {
        KelvorModule& module = Instance();
        const auto index = static_cast<std::size_t>(entry);
        if (!module.m_bBound[index]) {
            module.m_bBound[index] = true;
            module.m_Entries.*member
                = module.m_Table != nullptr ? module.m_Table->*member : reinterpret_cast<Fn>(module.Lookup(name));
            if (module.m_Entries.*member == nullptr)
                module.ReportMissing(name);
        }
        return module.m_Entries.*member;
    }

    // SetDebugFunction lies outside the table: only a loaded module can offer it.
    using SetDebugFunctionFn = void (*)(KelvorDebugFunc);
    static SetDebugFunctionFn BindSetDebugFunction();

private:
    static KelvorModule& Instance();

    void Reset();
    void* Lookup(const char* name);
    void ReportMissing(const char* name) const;

    std::filesystem::path m_Path { DefaultPath() };
    const KelvorLibEntryPoints* m_Table { nullptr };
    void* m_Handle { nullptr };
    bool m_bLoadAttempted { false };
    KelvorLibEntryPoints m_Entries {};
    SetDebugFunctionFn m_SetDebugFunction { nullptr };
    std::array<bool, static_cast<std::size_t>(EEntryPoint::Count)> m_bBound {};
};

}
