#include "tools/tutorialwalk/LibraryTap.h"

#include "engine/KelvorModule.h"
#include "game/EventRecord.h"
#include "game/GameEventDecoder.h"
#include "game/GameOptions.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace tutorialwalk {

namespace {

namespace GameEvent = engine::records::GameEvent;

// The library's own entry points, and the table the front end is bound to while the tap stands.
KelvorLibEntryPoints s_Library {};
KelvorLibEntryPoints s_Tapped {};

// The library stays loaded for the process once the tap has opened it: the front end may still
// hold addresses into it when the tap goes.
void* OpenLibrary(const std::filesystem::path& library)
{
    static void* s_Handle = nullptr;
    if (s_Handle == nullptr)
        s_Handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    return s_Handle;
}

}

LibraryTap* LibraryTap::s_Instance = nullptr;

LibraryTap::LibraryTap(std::filesystem::path library) : m_Library(std::move(library))
{
    void* handle = s_Instance == nullptr ? OpenLibrary(m_Library) : nullptr;
    if (handle == nullptr)
        return;
    bool bComplete = true;
#define KELVOR_TAP_BIND(Result, Name, Parameters, Arguments)                                                           \
    s_Library.Name = reinterpret_cast<Result(*) Parameters>(dlsym(handle, #Name));                                     \
    bComplete = bComplete && s_Library.Name != nullptr;
    KELVOR_LIB_ENTRY_POINTS(KELVOR_TAP_BIND)
#undef KELVOR_TAP_BIND
    if (!bComplete)
        return;
    s_Tapped = s_Library;
    s_Tapped.UpdateGame = &LibraryTap::UpdateGame;
    s_Tapped.SelectGameOption = &LibraryTap::SelectGameOption;
    s_Tapped.SelectGameOptionWithData = &LibraryTap::SelectGameOptionWithData;
    s_Instance = this;
    m_bInstalled = true;
    engine::KelvorModule::UseEntryPoints(s_Tapped);
}

LibraryTap::~LibraryTap()
{
    if (!m_bInstalled)
        return;
    engine::KelvorModule::UseModule(m_Library);
    s_Instance = nullptr;
}

int32_t LibraryTap::UpdateGame(void* events, int32_t maxBytes)
{
    const int32_t count = s_Library.UpdateGame(events, maxBytes);
    if (s_Instance != nullptr && events != nullptr)
        s_Instance->ReadBatch(events, maxBytes, count);
    return count;
}

void LibraryTap::SelectGameOption(int32_t optionIndex)
{
    if (s_Instance != nullptr)
        s_Instance->Record(optionIndex);
    s_Library.SelectGameOption(optionIndex);
}

void LibraryTap::SelectGameOptionWithData(int32_t optionIndex, uint32_t selectionData)
{
    if (s_Instance != nullptr)
        s_Instance->Record(optionIndex);
    s_Library.SelectGameOptionWithData(optionIndex, selectionData);
}

void LibraryTap::Record(int32_t optionIndex)
{
    // The index names an option of the last list the library delivered, which the front end keeps.
    const auto options = game::GameOptions::Options();
    if (optionIndex < 0 || static_cast<std::size_t>(optionIndex) >= options.size()) {
        m_Selections.push_back({});
        return;
    }
    const auto& option = options[static_cast<std::size_t>(optionIndex)];
    m_Selections.push_back({ static_cast<uint16_t>(option.selectionHint), option.selectionID });
}

void LibraryTap::ReadBatch(const void* events, int32_t maxBytes, int32_t count)
{
    // A copy of the batch, read as the front end reads it, so the front end's own cursor is untouched.
    auto decoder = std::make_unique<game::GameEventDecoder>();
    const std::size_t bytes = std::min(static_cast<std::size_t>(std::max(maxBytes, 0)), decoder->Buffer().size());
    std::memcpy(decoder->Buffer().data(), events, bytes);
    decoder->Begin(count);
    while (const auto event = decoder->Next())
        if (event->type == GameEvent::EventType::TutorialAISelectedOption) {
            const auto report = game::EventRecord<GameEvent::TutorialAISelectedOption>(*event);
            m_OpponentReports.push_back({ static_cast<uint16_t>(report.selection_hint), report.selection_id });
        }
}

}
