/*
 * Holds the set-up of an offline game and starts it. Entering the menu restores the controls from
 * the preferences, the handlers keep labels, popups and icons in step, and leaving the menu or
 * starting a game stores the settings. Each seat has a type, m_PlayerLType or m_PlayerRType, and a
 * profile pointer, m_profile1 or m_profile2, which OnSeatPressed changes together. The pointers
 * lead to the computer's profile, the generic one or the profile manager's current one. CreateGame
 * turns the controls into parameters and players for the engine.
 */
#include "shell/UI_OfflineCreateGame.h"

#include "engine/KelvorLib.h"
#include "game/SaveSlot.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/Avatar_UI.h"
#include "shell/LoadLevelSplashScreen.h"
#include "shell/ProfileManager.h"
#include "shell/RegisterMenu.h"
#include "shell/SceneReferences.h"
#include "shell/ScreenManager.h"
#include "shell/UI_AvatarSelect.h"

#include <chrono>
#include <cmath>
#include <random>
#include <string>

namespace shell {

namespace {

using engine::records::AppPlayerData;
using engine::records::EAdditionalCardFlags;
using engine::records::EChooseSidesMethod;
using engine::records::EScenario;
using platform::scene::SceneObject;
using SceneNameRefs = game::IScreenManager::SceneNameRefs;
template <typename T>
using Handle = platform::scene::Handle<T>;

// These strings tie stored settings to their controls: StoreSettings writes and RetreiveSettings
// reads the same ones. Renaming one makes earlier stored values unreachable and brings back the
// default.
constexpr const char* k_OptCardsKey = "OfflineCreateGame_OptCards";
constexpr const char* k_PromoOneKey = "OfflineCreateGame_PromoPackOne";
constexpr const char* k_PromoTwoKey = "OfflineCreateGame_PromoPackTwo";
constexpr const char* k_AltSpaceKey = "OfflineCreateGame_AlternateSpaceRace";
constexpr const char* k_LateWarKey = "OfflineCreateGame_LateWar";
constexpr const char* k_CcwKey = "OfflineCreateGame_ChineseCivilWar";
constexpr const char* k_OstrelKey = "OfflineCreateGame_Ostrel";
constexpr const char* k_StandardKey = "OfflineCreateGame_Standard";
constexpr const char* k_SidesStandardKey = "OfflineCreateGame_SidesStandard";
constexpr const char* k_SidesRandomKey = "OfflineCreateGame_SidesRandom";
constexpr const char* k_PlayerLTypeKey = "OfflineCreateGame_PlayerLType";
constexpr const char* k_PlayerRTypeKey = "OfflineCreateGame_PlayerRType";
constexpr const char* k_InfluenceKey = "OfflineCreateGame_AdditionalInfluence";

bool IsOn(const Handle<platform::ui::Toggle>& toggle)
{
    const platform::ui::Toggle* found = toggle.Get();
    return found && found->IsOn();
}

// The scenario controls in the order of their precedence: the first one on is the game's scenario,
// and the label says so.
struct ScenarioChoice
{
    Handle<platform::ui::Toggle> UI_OfflineCreateGame::*toggle;
    EScenario scenario;
    const char* label;
};

// Order matters: with Late War and Ostrel both on, Late War is found first and wins. The standard
// game comes last, so it yields to any other scenario that is on.
constexpr std::array<ScenarioChoice, 4> k_Scenarios { {
    { &UI_OfflineCreateGame::m_chineseCivilWar, EScenario::CCW, "Chinese Civil War" },
    { &UI_OfflineCreateGame::m_debugLateWar, EScenario::LATEWAR, "Late War" },
    { &UI_OfflineCreateGame::m_ostrel, EScenario::OSTREL, "Ostrel" },
    { &UI_OfflineCreateGame::m_StandardGame, EScenario::STANDARD, "Standard Game" },
} };

// Builds the engine's record for one seat. Avatars are stored USSR first, then USA. A person also
// gets the easy difficulty, since anything but the hard computer does.
AppPlayerData PlayerOf(const game::IProfileManager::OfflineProfileEntry& profile, int32_t id, int type)
{
    AppPlayerData player;
    player.id = id;
    player.userAvatars
        = { static_cast<uint16_t>(profile.avatarIndex_USSR), static_cast<uint16_t>(profile.avatarIndex_USA) };
    player.userRatings = { 0, 0 };
    player.playerType = type == UI_OfflineCreateGame::k_Person ? AppPlayerData::PlayerType::PlayerType_Local
                                                               : AppPlayerData::PlayerType::PlayerType_AI;
    player.aiDifficultyLevel = type == UI_OfflineCreateGame::k_HardComputer
        ? AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Hard
        : AppPlayerData::AIDifficultyLevel::AIDifficultyLevel_Easy;
    player.name = profile.name.substr(0, AppPlayerData::k_NameWidth - 1);
    return player;
}

}

UI_OfflineCreateGame::UI_OfflineCreateGame(platform::store::PreferenceStore* preferences,
                                           std::filesystem::path dataFolder)
    : m_Preferences(preferences), m_DataFolder(std::move(dataFolder))
{ }

void UI_OfflineCreateGame::Start()
{
    // Seats refer to these two members by address, so they are refilled in place.
    m_AIprofile = {};
    m_AIprofile.name = k_AIName;
    m_GenericProfile = {};
    m_GenericProfile.name = k_GenericName;
}

void UI_OfflineCreateGame::OnEnterMenu()
{
    if (!m_ProfileManager.Get())
        m_ProfileManager = ProfileManager::Find();
    // Coming back from choosing an avatar skips the restore, which would deal the seats anew: two
    // persons, for instance, would come back as a person and the easy computer. The flag is used
    // up here, so the next ordinary entry restores again.
    if (m_bIgnoreRetrieveSettings)
        SetNames();
    else
        RetreiveSettings();
    m_bIgnoreRetrieveSettings = false;
    // Restoring sets the toggles without notification, so what depends on them is updated by hand.
    OnChooseSide();
    UpdatePlayerTypeIcons();
    ShowObject(m_gameTypePopup, false);
}

void UI_OfflineCreateGame::OnExitMenu(bool bUnderPopup)
{
    (void)bUnderPopup;
    StoreSettings();
}

void UI_OfflineCreateGame::RetreiveSettings()
{
    const auto read = [this](const char* key, int defaultValue) {
        const int value = m_Preferences ? m_Preferences->GetInt(key, defaultValue) : defaultValue;
        platform::log::Message("Value from {} = {}", key, value);
        return value;
    };
    const auto restore = [&](Handle<Toggle>& toggle, const char* key, int defaultValue) {
        const int value = read(key, defaultValue);
        if (Toggle* found = toggle.Get())
            found->SetIsOnWithoutNotify(value != 0);
    };
    restore(m_optionalCards, k_OptCardsKey, 0);
    restore(m_promoPackOne, k_PromoOneKey, 0);
    restore(m_promoPackTwo, k_PromoTwoKey, 0);
    restore(m_alternateSpaceRace, k_AltSpaceKey, 0);
    for (const auto& [toggle, key, defaultValue] :
         { std::tuple { &m_debugLateWar, k_LateWarKey, 0 }, std::tuple { &m_chineseCivilWar, k_CcwKey, 0 },
           std::tuple { &m_ostrel, k_OstrelKey, 0 }, std::tuple { &m_StandardGame, k_StandardKey, 1 } })
        if (toggle->Get())
            restore(*toggle, key, defaultValue);
    OnGameTypeChanged();
    if (platform::ui::Slider* slider = m_AdditionalInfluence.Get())
        slider->SetValueWithoutNotify(static_cast<float>(read(k_InfluenceKey, 0)));
    OnAdditionalInfluenceChanged();
    restore(m_sidesStandard, k_SidesStandardKey, 1);
    restore(m_sidesRandom, k_SidesRandomKey, 0);

    m_PlayerLType = m_Preferences ? m_Preferences->GetInt(k_PlayerLTypeKey, 0) : 0;
    m_PlayerRType = m_Preferences ? m_Preferences->GetInt(k_PlayerRTypeKey, 0) : 0;
    // A stored number outside k_Person to k_HardComputer counts as a person. This must come before
    // the seats are dealt, because the cases below compare these types.
    const auto valid = [](int type) { return type >= k_Person && type <= k_HardComputer ? type : k_Person; };
    m_PlayerLType = valid(m_PlayerLType);
    m_PlayerRType = valid(m_PlayerRType);
    OfflineProfileEntry* current = m_ProfileManager.Get() ? m_ProfileManager->GetCurrentProfile() : nullptr;
    if (!current)
        current = &m_GenericProfile;
    // The left seat is settled first, as it may change the right type. With nothing stored both
    // seats start as persons; the left one then takes the current profile, and the right one
    // becomes the easy computer with the AI profile.
    if (m_PlayerLType != k_Person) {
        m_profile1 = &m_AIprofile;
        SetAvatarButton(false, false);
    } else {
        // Two persons are never restored: the right seat becomes the easy computer.
        if (m_PlayerRType == k_Person)
            m_PlayerRType = k_EasyComputer;
        m_profile1 = current;
        SetAvatarButton(false, true);
    }
    if (m_PlayerRType != k_Person) {
        m_profile2 = &m_AIprofile;
        SetAvatarButton(true, false);
    } else {
        m_profile2 = current;
        SetAvatarButton(true, true);
    }
    SetNames();
}

void UI_OfflineCreateGame::StoreSettings() const
{
    if (!m_Preferences)
        return;
    const auto store = [this](const Handle<Toggle>& toggle, const char* key) {
        if (const Toggle* found = toggle.Get())
            m_Preferences->SetInt(key, found->IsOn() ? 1 : 0);
    };
    store(m_optionalCards, k_OptCardsKey);
    store(m_promoPackOne, k_PromoOneKey);
    store(m_promoPackTwo, k_PromoTwoKey);
    store(m_alternateSpaceRace, k_AltSpaceKey);
    store(m_debugLateWar, k_LateWarKey);
    store(m_chineseCivilWar, k_CcwKey);
    store(m_ostrel, k_OstrelKey);
    store(m_StandardGame, k_StandardKey);
    store(m_sidesStandard, k_SidesStandardKey);
    store(m_sidesRandom, k_SidesRandomKey);
    m_Preferences->SetInt(k_PlayerLTypeKey, m_PlayerLType);
    m_Preferences->SetInt(k_PlayerRTypeKey, m_PlayerRType);
    // The value is cut towards zero, as in AdditionalInfluence: 1.8 is stored as 1 and -1.8 as -1.
    if (const platform::ui::Slider* slider = m_AdditionalInfluence.Get())
        m_Preferences->SetInt(k_InfluenceKey, static_cast<int>(std::trunc(slider->GetValue())));
    m_Preferences->Save();
}

EScenario UI_OfflineCreateGame::ChosenScenario() const
{
    for (const ScenarioChoice& choice : k_Scenarios)
        if (IsOn(this->*choice.toggle))
            return choice.scenario;
    return EScenario::STANDARD;
}

void UI_OfflineCreateGame::OnGameTypeChanged()
{
    const EScenario scenario = ChosenScenario();
    // The popup closes only when exactly one toggle is on. With none or several on, as can happen
    // while one toggle gives way to another, it stays as it is, though the label already follows
    // the precedence.
    int on = 0;
    for (const ScenarioChoice& choice : k_Scenarios) {
        on += IsOn(this->*choice.toggle) ? 1 : 0;
        if (choice.scenario == scenario) {
            SetLabel(m_GameTypeText, choice.label);
            SetLabel(m_GameTypePopupText, choice.label);
        }
    }
    if (on == 1)
        ShowObject(m_gameTypePopup, false);
}

void UI_OfflineCreateGame::OnChooseSide()
{
    // With both toggles off, the label stays empty, and the shown text and m_ChooseSidesMethod
    // keep their last value; with both on, the standard choice wins.
    std::string label;
    if (IsOn(m_sidesStandard)) {
        label = "Choose Sides";
        m_ChooseSidesMethod = 0;
    } else if (IsOn(m_sidesRandom)) {
        label = "Random Sides";
        m_ChooseSidesMethod = 1;
    }
    if (!label.empty())
        SetLabel(m_SidesLabel, label);
    if (const platform::ui::Text* shown = m_SidesLabel.Get())
        SetLabel(m_SidesLabelPopup, shown->GetText());
    if (IsOn(m_sidesStandard) != IsOn(m_sidesRandom))
        ShowObject(m_sidesPopup, false);
    UpdateSidesLabel();
    OnAdditionalInfluenceChanged();
}

// Shows one avatar form per seat. Method 0 puts the US on the left and the USSR on the right, 1
// shows the random node on both seats, and 2 shows the bid node on both and hides the influence
// slider. OnChooseSide sets only 0 or 1; a number outside 0 to 2 changes nothing.
void UI_OfflineCreateGame::UpdateSidesLabel()
{
    if (m_ChooseSidesMethod < 0 || m_ChooseSidesMethod > 2)
        return;
    for (PlayerNodes* nodes : { &m_Player1Nodes, &m_Player2Nodes }) {
        const bool bLeft = nodes == &m_Player1Nodes;
        ShowObject(nodes->avatarUS, m_ChooseSidesMethod == 0 && bLeft);
        ShowObject(nodes->avatarUSSR, m_ChooseSidesMethod == 0 && !bLeft);
        ShowObject(nodes->avatarRandom, m_ChooseSidesMethod == 1);
        ShowObject(nodes->avatarBid, m_ChooseSidesMethod == 2);
    }
    ShowObject(m_additionalInfluenceSliderBase, m_ChooseSidesMethod != 2);
}

// The value is signed: above zero it favours the USA, below zero the USSR. It is 0 without a
// slider or under method 2, where the slider is hidden.
int UI_OfflineCreateGame::AdditionalInfluence() const
{
    const platform::ui::Slider* slider = m_AdditionalInfluence.Get();
    if (!slider || m_ChooseSidesMethod == 2)
        return 0;
    return static_cast<int>(std::trunc(slider->GetValue()));
}

void UI_OfflineCreateGame::OnAdditionalInfluenceChanged()
{
    const int value = AdditionalInfluence();
    // One signed value feeds two labels: -2 gives "+0" for the USA and "+2" for the USSR, and only
    // the USSR base is shown. At 0 both bases are hidden.
    SetLabel(m_AdditionalInfluenceLabelUSA, "+" + std::to_string(std::max(value, 0)));
    SetLabel(m_AdditionalInfluenceLabelUSSR, "+" + std::to_string(std::max(-value, 0)));
    ShowObject(m_additionalInfluenceBaseUSA, value > 0);
    ShowObject(m_additionalInfluenceBaseUSSR, -value > 0);
}

void UI_OfflineCreateGame::UpdatePlayerTypeIcons()
{
    for (const auto& [nodes, type] :
         { std::pair { &m_Player1Nodes, m_PlayerLType }, std::pair { &m_Player2Nodes, m_PlayerRType } }) {
        ShowObject(nodes->playerTypeHuman, type == k_Person);
        ShowObject(nodes->playerTypeAI_Easy, type == k_EasyComputer);
        ShowObject(nodes->playerTypeAI_Hard, type == k_HardComputer);
    }
}

void UI_OfflineCreateGame::SetAvatarButton(bool bRight, bool bPressable)
{
    ShowObject(bRight ? m_Player2AvatarCaption : m_Player1AvatarCaption, bPressable);
    if (platform::ui::Button* button = (bRight ? m_Player2AvatarButton : m_Player1AvatarButton).Get())
        button->SetInteractable(bPressable);
}

void UI_OfflineCreateGame::SetNames()
{
    // Both profile pointers must be set by now, which RetreiveSettings does on an ordinary entry.
    // The left seat shows its profile's USA avatar, the right one its USSR avatar.
    SetLabel(m_Player1Name, m_profile1->name);
    SetLabel(m_Player2Name, m_profile2->name);
    if (Avatar_UI* left = m_Player1Avatar.Get())
        left->SetAvatar(static_cast<int32_t>(m_profile1->avatarIndex_USA));
    if (Avatar_UI* right = m_Player2Avatar.Get())
        right->SetAvatar(static_cast<int32_t>(m_profile2->avatarIndex_USSR));
    SetAvatarButton(false, m_PlayerLType == k_Person);
    SetAvatarButton(true, m_PlayerRType == k_Person);
}

// The button steps a seat through a person, the easy and the hard computer. The computer never
// takes both seats, and the person's own profile stays with whichever seat the person keeps.
void UI_OfflineCreateGame::OnSeatPressed(int& type, int& otherType, OfflineProfileEntry*& profile,
                                         OfflineProfileEntry*& otherProfile)
{
    const int previous = type;
    // Steps to the next type and wraps to 0 after k_HardComputer, so k_Person has to be 0 and the
    // types consecutive.
    type = (type + 1) % (k_HardComputer + 1);
    if (type == k_Person) {
        // The other seat already has the person's own profile, so the new person here is the
        // generic one. A step from the easy to the hard computer takes neither branch and keeps
        // the AI profile.
        profile = &m_GenericProfile;
    } else if (previous == k_Person) {
        // If the other seat is a computer, it becomes the person and the profiles change places.
        // From person and easy computer, a press on the left gives easy computer and person.
        if (otherType != k_Person) {
            otherType = k_Person;
            std::swap(profile, otherProfile);
        } else {
            // Two persons become one. If the remaining seat holds the generic profile, it takes
            // over this seat's profile before the computer replaces it here; in reverse order that
            // profile would be lost.
            if (otherProfile == &m_GenericProfile)
                otherProfile = profile;
            profile = &m_AIprofile;
        }
    }
    SetNames();
    UpdatePlayerTypeIcons();
}

void UI_OfflineCreateGame::OnPlayerLPressed()
{
    OnSeatPressed(m_PlayerLType, m_PlayerRType, m_profile1, m_profile2);
}

void UI_OfflineCreateGame::OnPlayerRPressed()
{
    OnSeatPressed(m_PlayerRType, m_PlayerLType, m_profile2, m_profile1);
}

void UI_OfflineCreateGame::SwapNames()
{
    std::swap(m_profile1, m_profile2);
    SetNames();
}

void UI_OfflineCreateGame::OnAvatarSelectPressed(bool bIsRightPlayer)
{
    ScreenManager* screens = ScreenManager::Instance();
    RegisterMenu* avatarScreen = screens ? screens->GetRegistered(SceneNameRefs::AvatarSelectScreen) : nullptr;
    if (UI_AvatarSelect* select = avatarScreen ? avatarScreen->GetObject()->GetComponent<UI_AvatarSelect>() : nullptr)
        select->SetProfile(bIsRightPlayer ? m_profile2 : m_profile1);
    // The next OnEnterMenu must keep the seats as they are now, so that SetNames shows the edited
    // profile in its place.
    m_bIgnoreRetrieveSettings = true;
}

engine::records::GameParameters UI_OfflineCreateGame::BuildParameters() const
{
    engine::records::GameParameters parameters;
    uint32_t flags = 0;
    flags |= IsOn(m_optionalCards) ? static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL) : 0;
    flags |= IsOn(m_promoPackOne) ? static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_ONE) : 0;
    flags |= IsOn(m_promoPackTwo) ? static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_TWO) : 0;
    flags |= IsOn(m_alternateSpaceRace) ? static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE)
                                        : 0;
    parameters.additionalCardFlags = static_cast<EAdditionalCardFlags>(flags);
    parameters.scenario = ChosenScenario();
    // The menu counts its methods from 0 and the engine's enumeration runs one higher: random
    // sides, 1 here, is passed as 2.
    parameters.chooseSidesMethod = static_cast<EChooseSidesMethod>(m_ChooseSidesMethod + 1);
    parameters.additionalInfluence = AdditionalInfluence();
    return parameters;
}

std::array<engine::records::AppPlayerData, 2> UI_OfflineCreateGame::BuildPlayers() const
{
    std::array<AppPlayerData, 2> players { PlayerOf(*m_profile1, k_FirstPlayerID, m_PlayerLType),
                                           PlayerOf(*m_profile2, k_SecondPlayerID, m_PlayerRType) };
    // With two persons the left seat becomes PlayerType_Human, while the right one keeps the Local
    // type from PlayerOf; against a computer the person stays Local.
    if (m_PlayerLType == k_Person && m_PlayerRType == k_Person)
        players[0].playerType = AppPlayerData::PlayerType::PlayerType_Human;
    return players;
}

bool UI_OfflineCreateGame::CreateGame()
{
    // Both refusals come before anything is named, started or stored, so a false result leaves the
    // set-up unchanged. A negative slot means none is free.
    const int slot = game::SaveSlot::FirstFreeSlot(m_DataFolder);
    if (slot < 0)
        return false;
    // A second press while the game loads starts nothing more.
    if (const LoadLevelSplashScreen* splash = LoadLevelSplashScreen::Instance();
        splash && !splash->IsLoadSequenceComplete())
        return false;
    const engine::records::GameParameters parameters = BuildParameters();
    platform::log::Message("Additional Influence set to {}", parameters.additionalInfluence);
    const std::array<AppPlayerData, 2> players = BuildPlayers();
    std::mt19937 generator(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Clearing the top bit keeps the seed within 0 to 2147483647, which also fits a signed 32-bit
    // integer.
    const uint32_t seed = generator() & 0x7FFFFFFFu;
    // The two flags mark the seats of the easy computer; a hard computer gives false, just like a
    // person.
    game::SaveSlot::Name(m_DataFolder, slot, { m_PlayerLType == k_EasyComputer, m_PlayerRType == k_EasyComputer });
    engine::KelvorLib::StartGame(parameters, players, seed);
    StoreSettings();
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->LoadIntoGameScreen();
    return true;
}

}
