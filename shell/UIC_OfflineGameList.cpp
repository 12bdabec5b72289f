/*
 * Lists the saved offline games, one entry for each slot that has both a short header file and a
 * full world file. BuildGameList checks the files and creates the entries, clicks on them go
 * through HandleClickOnSlot to the owner's callback, and LoadGame and DeleteGame find their entry
 * again by slot number. A damaged save is still listed, so it can be seen and deleted, but it
 * cannot be loaded. The entry list also decides whether the "no games" panel shows.
 */
#include "shell/UIC_OfflineGameList.h"

#include "engine/KelvorLib.h"
#include "game/SaveSlot.h"
#include "game/ShortSaveFile.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/AtomicFile.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <system_error>

namespace shell {

namespace {

using game::SaveSlot;

// The local time a file was last written, as the entry shows it; empty when it cannot be read.
std::string SavedAt(const std::filesystem::path& file)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error)
        return {};
    // File times use a clock of their own, whose epoch may differ from the system clock's, so the
    // time is converted before it becomes a calendar time.
    const std::time_t time = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    std::tm local {};
    localtime_r(&time, &local);
    return fmt::format("Saved {:%d %b %Y %H:%M}", local);
}

}

void UIC_OfflineGameList::Initialize(const std::string& profileName, ClickCallback callback,
                                     platform::scene::Component& owner)
{
    (void)profileName;
    m_Callback = std::move(callback);
    m_gameSlots.clear();
    BuildGameList();
    if (platform::ui::ScrollView* view = m_scrollView.Get())
        view->SetVerticalNormalizedPosition(1);
    owner.StartRoutine(Update());
    UpdateEmptyPanel();
}

// Sets the view to the top a second time at the end of the frame, after the entries were added.
// The handle is read after the wait because the view may be gone by then.
platform::scene::Routine UIC_OfflineGameList::Update()
{
    co_await platform::scene::EndOfFrame {};
    if (platform::ui::ScrollView* view = m_scrollView.Get())
        view->SetVerticalNormalizedPosition(1);
}

void UIC_OfflineGameList::BuildGameList()
{
    ClearGameList();
    for (int slot = 0; slot < k_MaxOfflineGameCount; ++slot)
        AddEntry(slot);
    UpdateEmptyPanel();
}

void UIC_OfflineGameList::AddEntry(int slot)
{
    const std::filesystem::path shortPath = GetShortFileName(slot);
    const std::filesystem::path fullPath = GetFullFileName(slot);
    std::error_code error;
    // A slot with only one of its two files gets no entry at all, not even a damaged one.
    if (!std::filesystem::exists(shortPath, error) || !std::filesystem::exists(fullPath, error))
        return;
    platform::scene::SceneObject* container = m_contentContainer.Get();
    if (!m_gameSlotTemplate || !container)
        return;
    const std::optional<std::string> bytes = platform::store::AtomicFile::Read(shortPath);
    const std::optional<engine::records::ShortSaveStruct> header = bytes
        ? game::ShortSaveFile::Read({ reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size() })
        : std::nullopt;
    // On success this call clears the error code, so the check below sees only whether the size
    // could be read.
    const auto worldSize = std::filesystem::file_size(fullPath, error);
    UIP_GameSlot* entry = m_gameSlotTemplate(*container);
    if (!entry)
        return;
    // The header records how long the world file should be. If it says 5000 and the file has 4800
    // bytes, the save was cut short and counts as damaged, as it does when the header cannot be
    // read.
    if (!header || error || worldSize != static_cast<std::uintmax_t>(header->savedDataSize)) {
        platform::log::Warning("The saved game of slot {} is damaged; its files are left as they are", slot);
        entry->SetDamaged();
    } else if (!entry->SetData(*header, UIP_GameSlot::ESlotType::Active_Offline)) {
        // An entry that refuses its header is removed again and never joins the list.
        entry->GetObject()->Destroy();
        return;
    } else {
        entry->SetSavedTime(SavedAt(shortPath));
    }
    entry->SetShortSavePath(shortPath.string());
    entry->SetFullSavePath(fullPath.string());
    entry->SetSlotIndex(slot);
    // The listener captures this, so the list must stay at its address while its entries can be
    // pressed. The callback is looked up at the click, not stored in each entry.
    entry->SetClickListener(
        [this](UIP_GameSlot& pressed, UIP_GameSlot::ClickEventType event) { HandleClickOnSlot(pressed, event); });
    m_gameSlots.emplace_back(entry);
}

void UIC_OfflineGameList::ClearGameList()
{
    for (const auto& handle : m_gameSlots)
        if (UIP_GameSlot* entry = handle.Get())
            entry->GetObject()->Destroy();
    m_gameSlots.clear();
    UpdateEmptyPanel();
}

void UIC_OfflineGameList::Destroy()
{
    ClearGameList();
    // Dropping the callback releases what it captured, and a late click then does nothing.
    m_Callback = nullptr;
}

void UIC_OfflineGameList::UpdateEmptyPanel() const
{
    if (platform::scene::SceneObject* panel = m_noGamesDisplay.Get())
        panel->SetActive(m_gameSlots.empty());
}

void UIC_OfflineGameList::HandleClickOnSlot(UIP_GameSlot& slot, UIP_GameSlot::ClickEventType event)
{
    if (m_Callback)
        m_Callback(slot, event);
}

UIP_GameSlot* UIC_OfflineGameList::GetGameFromID(int slot) const
{
    for (const auto& handle : m_gameSlots)
        if (UIP_GameSlot* entry = handle.Get(); entry && entry->GetSlotIndex() == slot)
            return entry;
    return nullptr;
}

// Counts positions in the list, not slots: with saves in slots 0 and 2 only, position 1 is the
// entry of slot 2, while GetGameFromID(1) finds nothing.
UIP_GameSlot* UIC_OfflineGameList::GetGameFromIndex(int position) const
{
    if (position < 0 || position >= GetNumGames())
        return nullptr;
    return m_gameSlots[static_cast<std::size_t>(position)].Get();
}

bool UIC_OfflineGameList::LoadGame(int slot) const
{
    const UIP_GameSlot* entry = GetGameFromID(slot);
    if (!entry || entry->IsDamaged())
        return false;
    const std::optional<std::string> world = platform::store::AtomicFile::Read(entry->GetFullSavePath());
    // The size is checked again because the file may have changed since the list was built; a
    // mismatch is refused before the library sees the data.
    if (!world || world->size() != static_cast<std::size_t>(entry->GetDataSize())) {
        platform::log::Warning("The saved game of slot {} is damaged and was not resumed", slot);
        return false;
    }
    std::vector<uint8_t> buffer(world->begin(), world->end());
    engine::KelvorLib::ResumeGame(buffer.data(), static_cast<int32_t>(buffer.size()), entry->GetDataVersion());
    return true;
}

void UIC_OfflineGameList::DeleteGame(int slot)
{
    for (auto it = m_gameSlots.begin(); it != m_gameSlots.end(); ++it) {
        UIP_GameSlot* entry = it->Get();
        if (!entry || entry->GetSlotIndex() != slot)
            continue;
        for (const std::string& file : { entry->GetShortSavePath(), entry->GetFullSavePath() }) {
            std::error_code error;
            // Removing a file that no longer exists is not an error, so a log line means a real
            // failure. The entry leaves the list even then, and the next build shows it again if
            // both files remain.
            std::filesystem::remove(file, error);
            if (error)
                platform::log::Warning("Could not delete '{}': {}", file, error.message());
        }
        entry->GetObject()->Destroy();
        // Erasing invalidates the iterator, so the loop must end here.
        m_gameSlots.erase(it);
        break;
    }
    UpdateEmptyPanel();
}

std::string UIC_OfflineGameList::GetShortFileName(int slot) const
{
    return (m_DataFolder / SaveSlot::ShortFileName(slot)).string();
}

std::string UIC_OfflineGameList::GetFullFileName(int slot) const
{
    return (m_DataFolder / SaveSlot::FullFileName(slot)).string();
}

int UIC_OfflineGameList::GetEmptySlot() const
{
    return SaveSlot::FirstFreeSlot(m_DataFolder);
}

}
