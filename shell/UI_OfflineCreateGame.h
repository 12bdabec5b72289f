#pragma once

#include "engine/records/AppPlayerData.h"
#include "engine/records/EScenario.h"
#include "engine/records/GameParameters.h"
#include "game/IProfileManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <array>
#include <cstdint>
#include <filesystem>

namespace platform::scene {
class SceneObject;
}
namespace platform::store {
class PreferenceStore;
}
namespace platform::ui {
class Button;
class Slider;
class Text;
class Toggle;
}

namespace shell {

class Avatar_UI;
class ProfileManager;

// The local game setup: scenario, card sets, how sides are chosen, extra influence, and for each of
// the two seats a person or the computer (easy or hard). The start fills the library's two start
// records, takes the first free save slot and enters the game through the loading screen. The
// left seat is the first player (id 123, the US when sides are chosen), the right seat the second.
class UI_OfflineCreateGame : public platform::scene::Component
{
public:
    using OfflineProfileEntry = game::IProfileManager::OfflineProfileEntry;
    using Toggle = platform::ui::Toggle;
    template <typename T>
    using Handle = platform::scene::Handle<T>;

    static constexpr int32_t k_FirstPlayerID = 123;
    static constexpr int32_t k_SecondPlayerID = 456;
    static constexpr int k_Person = 0;
    static constexpr int k_EasyComputer = 1;
    static constexpr int k_HardComputer = 2;
    static constexpr const char* k_AIName = "AI Player";
    static constexpr const char* k_GenericName = "Player";

    struct PlayerNodes
    {
        Handle<platform::scene::SceneObject> avatarUS;
        Handle<platform::scene::SceneObject> avatarUSSR;
        Handle<platform::scene::SceneObject> avatarBid;
        Handle<platform::scene::SceneObject> avatarRandom;
        Handle<platform::scene::SceneObject> playerTypeHuman;
        Handle<platform::scene::SceneObject> playerTypeAI_Easy;
        Handle<platform::scene::SceneObject> playerTypeAI_Hard;
    };

    UI_OfflineCreateGame(platform::store::PreferenceStore* preferences, std::filesystem::path dataFolder);

    Handle<Toggle> m_chineseCivilWar, m_debugLateWar, m_ostrel, m_StandardGame;
    Handle<Toggle> m_optionalCards, m_promoPackOne, m_promoPackTwo, m_alternateSpaceRace;
    Handle<platform::ui::Text> m_GameTypeText, m_GameTypePopupText;
    Handle<platform::scene::SceneObject> m_gameTypePopup;
    Handle<Toggle> m_sidesStandard, m_sidesRandom;
    Handle<platform::ui::Text> m_SidesLabel, m_SidesLabelPopup;
    Handle<platform::scene::SceneObject> m_sidesPopup;
    Handle<platform::ui::Slider> m_AdditionalInfluence;
    Handle<platform::ui::Text> m_AdditionalInfluenceLabelUSA, m_AdditionalInfluenceLabelUSSR;
    Handle<platform::scene::SceneObject> m_additionalInfluenceBaseUSA, m_additionalInfluenceBaseUSSR;
    Handle<platform::scene::SceneObject> m_additionalInfluenceSliderBase;
    Handle<platform::ui::Text> m_Player1Name, m_Player2Name;
    Handle<Avatar_UI> m_Player1Avatar, m_Player2Avatar;
    Handle<platform::ui::Button> m_Player1AvatarButton, m_Player2AvatarButton;
    Handle<platform::scene::SceneObject> m_Player1AvatarCaption, m_Player2AvatarCaption;
    PlayerNodes m_Player1Nodes, m_Player2Nodes;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void OnGameTypeChanged();
    void OnChooseSide();
    void OnAdditionalInfluenceChanged();
    void OnPlayerLPressed();
    void OnPlayerRPressed();
    void SwapNames();
    void OnAvatarSelectPressed(bool bIsRightPlayer);
    // The start button; false when nothing was started (no free slot, a load already running).
    bool CreateGame();

    // What a start would pass to the library from the controls as they stand.
    engine::records::GameParameters BuildParameters() const;
    std::array<engine::records::AppPlayerData, 2> BuildPlayers() const;
    engine::records::EScenario ChosenScenario() const;
    int GetPlayerLType() const { return m_PlayerLType; }
    int GetPlayerRType() const { return m_PlayerRType; }
    const OfflineProfileEntry* GetProfile1() const { return m_profile1; }
    const OfflineProfileEntry* GetProfile2() const { return m_profile2; }

protected:
    void Start() override;

private:
    void RetreiveSettings();
    void StoreSettings() const;
    void SetNames();
    void UpdateSidesLabel();
    void UpdatePlayerTypeIcons();
    void SetAvatarButton(bool bRight, bool bPressable);
    // One seat's type button; the other seat is mirrored.
    void OnSeatPressed(int& type, int& otherType, OfflineProfileEntry*& profile, OfflineProfileEntry*& otherProfile);
    int AdditionalInfluence() const;

    platform::store::PreferenceStore* m_Preferences;
    std::filesystem::path m_DataFolder;
    Handle<ProfileManager> m_ProfileManager;
    int m_ChooseSidesMethod { 0 };
    int m_PlayerLType { k_Person };
    int m_PlayerRType { k_EasyComputer };
    bool m_bIgnoreRetrieveSettings { false };
    OfflineProfileEntry m_AIprofile;
    OfflineProfileEntry m_GenericProfile;
    OfflineProfileEntry* m_profile1 { &m_GenericProfile };
    OfflineProfileEntry* m_profile2 { &m_AIprofile };
};

}
