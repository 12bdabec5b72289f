#pragma once

#include "engine/records/GameParameters.h"
#include "online/RequestWaitDialog.h"
#include "online/UI_NetworkBase.h"
#include "platform/scene/Handle.h"

#include <array>
#include <cstdint>

namespace platform::scene {
class SceneObject;
}
namespace platform::store {
class PreferenceStore;
}
namespace platform::ui {
class Slider;
class Text;
class Toggle;
}

namespace online {

// The quick-match screen: the player asks the server to pair him with anyone whose rating lies
// within a chosen spread, for a time per player, a wait before the request expires, a game type,
// card sets, a side and extra influence. The request goes out behind the waiting dialog; success
// returns to the lobby, where it is listed. The choices are stored when the screen is left.
class UI_QuickMatch : public UI_NetworkBase
{
public:
    template <typename T>
    using Handle = platform::scene::Handle<T>;
    using Toggle = platform::ui::Toggle;

    static constexpr std::array<int32_t, 6> s_QuickMatchRateOptions { 0, 100, 200, 300, 400, 500 };
    static constexpr std::array<const char*, 6> s_QuickMatchRateOptionsText { "Any",     "+/- 100", "+/- 200",
                                                                              "+/- 300", "+/- 400", "+/- 500" };
    static constexpr std::array<int32_t, 7> s_PlayerWaitTimeOptions { 900, 3600, 7200, 43200, 86400, 259200, 604800 };
    static constexpr std::array<const char*, 7> s_PlayerWaitTimeText { "15 Minutes", "1 Hour", "2 Hours", "12 Hours",
                                                                       "1 Day",      "3 Days", "7 Days" };
    static constexpr const char* k_CreatingText = "Creating a Quick Match game...";
    static constexpr const char* k_FailedText = "Creating this Quick Match failed.";
    static constexpr const char* k_TooManyText = "Creating this Quick Match failed.\nToo many games open.";
    static constexpr const char* k_SuccessNavigation = "QuickMatch_CreateSuccess";

    explicit UI_QuickMatch(platform::store::PreferenceStore* preferences) : m_Preferences(preferences) { }

    Handle<platform::ui::Text> m_RankingValue, m_TimerValue, m_ExpireValue;
    Handle<Toggle> m_Side_USA, m_Side_USSR, m_Side_Random;
    Handle<Toggle> m_optionalCards, m_promoPackOne, m_promoPackTwo, m_alternateSpaceRace;
    Handle<Toggle> m_StandardGame, m_chineseCivilWar, m_debugLateWar, m_ostrel;
    Handle<platform::ui::Text> m_GameTypeText, m_GameTypePopupText;
    Handle<platform::scene::SceneObject> m_gameTypePopup;
    Handle<platform::ui::Slider> m_AdditionalInfluence;
    Handle<platform::ui::Text> m_AdditionalInfluenceLabelUSA, m_AdditionalInfluenceLabelUSSR;
    Handle<platform::scene::SceneObject> m_additionalInfluenceBaseUSA, m_additionalInfluenceBaseUSSR;
    RequestWaitDialog m_messagePopup;
    Handle<platform::ui::Text> m_userNameLabel, m_userRatingLabel;

    void OnEnterMenu();
    void OnExitMenu(bool bUnderPopup);
    void OnRankingButtonPressed();
    void OnTimerButtonPressed();
    void OnWaitTimerButtonPressed();
    void OnGameTypeChanged();
    void OnAdditionalInfluenceChanged();
    void OnCreateMatchmakingButtonPressed();
    void HandleCreateCanceled();
    void NetworkEventCallback(EventType eventType, int32_t eventData) override;

    // What the request button sends, from the controls as they stand.
    engine::records::GameParameters BuildParameters() const;
    int32_t GetRankSpreadIndex() const { return m_rankSpread; }
    int32_t GetGameTimeIndex() const { return m_gameTime; }
    int32_t GetWaitTimeIndex() const { return m_waitTime; }
    int32_t GetScenario() const { return m_scenario; }
    int32_t GetSideChooseMethod() const { return m_sideChooseMethod; }

protected:
    void NetworkStart() override { }
    void NetworkOnDestroy() override { }

private:
    void ProcessMatchmakingReply(int32_t code);
    void ShowLabels();
    int32_t SliderValue() const;

    platform::store::PreferenceStore* m_Preferences;
    int32_t m_rankSpread { 0 };
    int32_t m_gameTime { 0 };
    int32_t m_waitTime { 0 };
    int32_t m_useOptionalCards { 0 };
    int32_t m_usePromoPackOne { 0 };
    int32_t m_usePromoPackTwo { 0 };
    int32_t m_useAlternateSpaceRace { 0 };
    int32_t m_scenario { 0 };
    int32_t m_sideChooseMethod { 1 };
};

}
