#pragma once

#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "shell/UIP_GameSlot.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform::scene {
class Component;
class SceneObject;
}
namespace platform::ui {
class ScrollView;
}

namespace shell {

// The saved local games of the data folder as a list of entries, one per slot whose two files are
// there, in slot order. A slot whose header does not read, or whose world file is not the length
// its header records, is listed as damaged and cannot be resumed; its files are left alone.
class UIC_OfflineGameList
{
public:
    static constexpr int k_MaxOfflineGameCount = 32;
    using ClickCallback = std::function<void(UIP_GameSlot&, UIP_GameSlot::ClickEventType)>;
    // Makes one entry under the parent, as the scene's entry template.
    using SlotTemplate = std::function<UIP_GameSlot*(platform::scene::SceneObject& parent)>;

    explicit UIC_OfflineGameList(std::filesystem::path dataFolder) : m_DataFolder(std::move(dataFolder)) { }

    SlotTemplate m_gameSlotTemplate;
    platform::scene::Handle<platform::scene::SceneObject> m_contentContainer;
    platform::scene::Handle<platform::ui::ScrollView> m_scrollView;
    platform::scene::Handle<platform::scene::SceneObject> m_noGamesDisplay;

    void Initialize(const std::string& profileName, ClickCallback callback, platform::scene::Component& owner);
    void BuildGameList();
    void ClearGameList();
    void Destroy();
    void HandleClickOnSlot(UIP_GameSlot& slot, UIP_GameSlot::ClickEventType event);
    int GetNumGames() const { return static_cast<int>(m_gameSlots.size()); }
    UIP_GameSlot* GetGameFromID(int slot) const;
    UIP_GameSlot* GetGameFromIndex(int position) const;
    // Resumes the slot's game in the library; false (nothing resumed) for a damaged or missing one.
    bool LoadGame(int slot) const;
    void DeleteGame(int slot);

    std::string GetShortFileName(int slot) const;
    std::string GetFullFileName(int slot) const;
    int GetEmptySlot() const;
    static int GetTutorialSlot() { return 0; }

private:
    void UpdateEmptyPanel() const;
    void AddEntry(int slot);
    platform::scene::Routine Update();

    std::filesystem::path m_DataFolder;
    ClickCallback m_Callback;
    std::vector<platform::scene::Handle<UIP_GameSlot>> m_gameSlots;
};

}
